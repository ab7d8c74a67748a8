#pragma once
// The game's side of the phone's native layer (payment partner, advertising
// identifier, download page, messaging apps), on the hidden persistent object
// "_NSSDKManager". Outgoing calls go through SDKIOSManager; the native
// answers ("code$payload") arrive through the native bridge's queue on the
// main thread at the start of a frame, in arrival order, and become
// parameterless events.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class NSSDKManager : public engine::Component {
 public:
  static constexpr const char* OBJ_NAME = "_NSSDKManager";

  enum class SelvoActionResultCode {
    kInitSuccess = 0,
    kInitFail = 1,
    kLoginSuccess = 2,
    kLoginNetworkError = 3,
    kLoginNoNeed = 4,
    kLoginFail = 5,
    kLoginCancel = 6,
    kLogoutSuccess = 7,
    kLogoutFail = 8,
    kPlatformEnter = 9,
    kPlatformBack = 10,
    kPausePage = 11,
    kExitPage = 12,
    kAntiAddictionQuery = 13,
    kRealNameRegister = 14,
    kAccountSwitchSuccess = 15,
    kAccountSwitchFail = 16,
    kOpenShop = 17,
    kQuit = 18,
    kPayFailed = 19,
    kPaySuccess = 20,
    kPayCancel = 21,
    kOpenQQFailed = 22,
    kWeChatUninstalled = 23,
    kWeChatInstalled = 24,
    kIDFA = 25,
  };

  using Event = std::function<void()>;
  // Unset at creation; only those of the dispatch table of UserExternalCall are ever raised.
  Event OnInitSuccess, OnInitFail, OnLoginSuccess, OnLoginNoNeedSuccess, OnLoginFail, OnExitPage, OnQuit,
      OnLogoutSuccess, OnLogoutFail, OnAccountSwitchSuccess, OnAccountSwitchFail, OnPayFailed, OnPaySuccess,
      OnPayCancel, OnOpenQQFailed, OnWeChatUninstalled, OnIDFA;
  // The store transaction of the last pay-success message and the identifier of the last
  // identifier message; each keeps its value until the next message of its kind.
  std::string appleTransaction;
  std::string iosidfa;

  // The one instance: found on "_NSSDKManager" or made there (kept across scene loads).
  static NSSDKManager* current();

  // A native answer: the decimal result code, then optionally "$" and a payload.
  void UserExternalCall(const std::string& msg);

  void initSDK();
  // Builds the partner payment request, logs it (the account id masked) and hands it to
  // the native layer.
  void payForVastrelIOS(const std::string& userId, const std::string& userName, const std::string& notiUrl,
                        const std::string& productId, const std::string& productName,
                        const std::string& iapProductIdentify, const std::string& markMsg, double productAmount);
  const std::string& getAppleTransaction() const { return appleTransaction; }
  const std::string& getIOSIDFA() const { return iosidfa; }
  void downloadNewVersion();
  void getNewIDFA();
  void addQQGroup(const std::string& groupNum);

  // The partner payment request: one JSON object, members in a fixed order, every value a
  // text, the amount with up to 15 significant digits.
  static std::string paymentRequest(const std::string& userId, const std::string& userName, const std::string& notiUrl,
                                    const std::string& productId, const std::string& productName,
                                    const std::string& iapProductIdentify, const std::string& markMsg,
                                    double productAmount);
  // The amount as the request writes it: 6 -> "6", 0.99f widened -> "0.990000009536743".
  static std::string amountText(double productAmount);
  // A native message as the log shows it: the payload of a pay-success message (the store's
  // proof of purchase), or of one whose code cannot be read, is masked.
  static std::string maskedMessage(const std::string& msg);

 protected:
  void awake() override;
  void onDestroy() override;
};
