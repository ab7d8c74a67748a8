/*
 * Joins the application layer to the native bridge through two hooks. While static objects are
 * being constructed, the constant below registers bind with PlatformBridgeSetup and gives
 * PaymentPartner its two functions. Later, bind starts the bridge and fills its event fields from
 * the table with closures that call the matching GameManager handlers.
 */
#include "lobby/platform/NativeBridgeBindings.h"

#include "app/GameManager.h"
#include "app/platform/PaymentPartner.h"
#include "app/platform/PlatformBridgeSetup.h"
#include "engine/core/Handle.h"
#include "lobby/platform/DevPaymentPartner.h"

namespace {
// The application's partner payments go to the native bridge, and its kept receipt comes back.
void installPaymentPartner() {
  // Both functions look up the current bridge at each call, so installing them during static
  // construction touches no bridge object.
  PaymentPartner::install({[](const PaymentPartner::Request& r) {
                             NSSDKManager::current()->payForVastrelIOS(r.userId, r.userName, r.notiUrl, r.productId,
                                                                       r.productName, r.iapProductIdentify, r.markMsg,
                                                                       r.productAmount);
                           },
                           [] { return NSSDKManager::current()->getAppleTransaction(); }});
}
// Loading the lobby layer makes every application object bind the bridge when it is created.
const bool installed = (PlatformBridgeSetup::install(&NativeBridgeBindings::bind), installPaymentPartner(), true);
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
  DevPaymentPartner::installWhenSet();
  NSSDKManager* sdk = NSSDKManager::current();
  sdk->initSDK();
  engine::Handle<GameManager> app(&gm);
  for (const Binding& b : table()) {
    // The closure copies the handle and the member pointer, so it depends on neither the loop
    // variable nor a raw pointer to the application object.
    auto handler = b.handler;
    sdk->*b.field = [app, handler] {
      if (GameManager* g = app.get()) (g->*handler)();
    };
  }
}
