#pragma once
// The native bridge's part in the creation of the application object: the
// bridge is initialised, then five of its events are bound to the
// application's handlers, in the order of the table below. The lobby layer
// installs this as the shell's platform set-up when it is loaded.
#include <array>

#include "lobby/platform/NSSDKManager.h"

class GameManager;

class NativeBridgeBindings {
 public:
  struct Binding {
    const char* event;
    NSSDKManager::Event NSSDKManager::*field;
    void (GameManager::*handler)();
  };

  // OnPayFailed, OnPaySuccess, OnPayCancel, OnIDFA, OnOpenQQFailed, in binding order.
  static const std::array<Binding, 5>& table();
  // initSDK, then each binding of the table; a handler reaches `gm` only while it lives.
  static void bind(GameManager& gm);
};
