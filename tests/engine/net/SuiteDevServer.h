#pragma once
// A local server shared by the tests of one suite: started in SetUpTestSuite on
// a folder of its own under the temp folder (served files under root/, accounts
// under data/), stopped and its folder removed in TearDownTestSuite. Without
// node or the server's packages it stays absent and says why on stderr, and the
// suite's tests skip.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tests/engine/net/DevServerProcess.h"

namespace nettest {

class SuiteDevServer {
 public:
  // The deployment settings the server and the client share.
  static std::string settings() { return DevServerProcess::sourceDir() + "/assets/Settings/deployment.json"; }

  // The server on a folder named after `name` and this process (set in `dir`), or null. A new
  // account owns `startItems` of each consumable.
  static DevServerProcess* start(const std::string& name, std::filesystem::path& dir, int startItems = 0) {
    if (DevServerProcess::node().empty()) return nullptr;
    dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "root");
    DevServerProcess::Options o{(dir / "root").string(), (dir / "data").string(), settings()};
    o.startItems = startItems;
    try {
      return new DevServerProcess(o);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "local server not started: %s\n", e.what());
      return nullptr;
    }
  }

  static void stop(DevServerProcess*& server, std::filesystem::path& dir) {
    delete server;
    server = nullptr;
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
};

}  // namespace nettest
