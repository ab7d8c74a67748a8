#include "lobby/platform/NativeBridgeBindings.h"

#include "app/GameManager.h"
#include "app/platform/PlatformBridgeSetup.h"
#include "engine/core/Handle.h"

namespace {
// Loading the lobby layer makes every application object bind the bridge when it is created.
const bool installed = (PlatformBridgeSetup::install(&NativeBridgeBindings::bind), true);
}  // namespace

const std::array<NativeBridgeBindings::Binding, 5>& NativeBridgeBindings::table() {
  static const std::array<Binding, 5> bindings = {{
      {"OnPayFailed", &NSSDKManager::OnPayFailed, &GameManager::OnPayFailed},
      {"OnPaySuccess", &NSSDKManager::OnPaySuccess, &GameManager::OnPaySuccess},
      {"OnPayCancel", &NSSDKManager::OnPayCancel, &GameManager::OnPayCancel},
      {"OnIDFA", &NSSDKManager::OnIDFA, &GameManager::OnIDFACallBack},
      {"OnOpenQQFailed", &NSSDKManager::OnOpenQQFailed, &GameManager::OnOpenQQFailed},
  }};
  return bindings;
}

void NativeBridgeBindings::bind(GameManager& gm) {
  (void)installed;
  NSSDKManager* sdk = NSSDKManager::current();
  sdk->initSDK();
  engine::Handle<GameManager> app(&gm);
  for (const Binding& b : table()) {
    auto handler = b.handler;
    sdk->*b.field = [app, handler] {
      if (GameManager* g = app.get()) (g->*handler)();
    };
  }
}
