#pragma once
// The system browser: opens a web address outside the game. On Linux the
// desktop's opener program gets the address as its one argument (no shell
// reads it); tests install a scripted browser that records the addresses.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SystemBrowser {
 public:
  // The browser in use: the desktop's unless another was installed.
  static SystemBrowser& shared();
  // Puts `browser` in use; nullptr puts the desktop's back.
  static void install(std::unique_ptr<SystemBrowser> browser);

  virtual ~SystemBrowser() = default;
  virtual void open(const std::string& address);
};

class ScriptedSystemBrowser : public SystemBrowser {
 public:
  void open(const std::string& address) override;
  std::vector<std::string> opened() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

}  // namespace engine
