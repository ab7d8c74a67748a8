#pragma once
// What the application object asks of the platform bridges when it is
// created: the native bridge's start-up and the binding of its events to the
// application's handlers. The bridges live in the lobby layer, which installs
// the set-up when it is loaded; without it the application starts unbound.
#include <functional>

class GameManager;

class PlatformBridgeSetup {
 public:
  using Setup = std::function<void(GameManager&)>;

  // The set-up run by every application object when it is created (empty: none).
  static void install(Setup setup);
  static void run(GameManager& gm);
};
