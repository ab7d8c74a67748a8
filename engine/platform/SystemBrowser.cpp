/*
 * Opens an address by starting the desktop's opener as a separate process and returning without
 * waiting for it to end, while the scripted browser only records what it was given. The browser is
 * chosen on each call of shared(), so an install takes effect from the next call.
 */
#include "engine/platform/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {
std::unique_ptr<SystemBrowser>& installed() {
  static std::unique_ptr<SystemBrowser> browser;
  return browser;
}
}  // namespace

SystemBrowser& SystemBrowser::shared() {
  static SystemBrowser desktop;
  return installed() ? *installed() : desktop;
}

// Destroys the browser installed before, so a reference kept from an earlier shared() must not be
// used afterwards.
void SystemBrowser::install(std::unique_ptr<SystemBrowser> browser) { installed() = std::move(browser); }

void SystemBrowser::open(const std::string& address) {
  std::string program = "xdg-open";
  std::string argument = address;
  // The argument list takes writable characters, hence the local copies, and must end with a null
  // pointer.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::warning("SystemBrowser::open: {} could not be started", program);
    return;
  }
  // The opener ends by itself; its exit is collected so that it leaves nothing behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

void ScriptedSystemBrowser::open(const std::string& address) {
  std::lock_guard<std::mutex> lock(mutex_);
  opened_.push_back(address);
}

std::vector<std::string> ScriptedSystemBrowser::opened() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return opened_;
}

}  // namespace engine
