/*
 * Connects the game to the phone's native layer in both directions. Outgoing calls are handed to
 * SDKIOSManager, with the payment first written as JSON. Answers come in through the receiver that
 * awake installs and reach UserExternalCall, which splits the message at '$', reads the code and
 * looks it up in kDispatch. The matching row decides which text keeps the payload and which event
 * is raised, always in that order, so a handler can read the new value through the getters. Log
 * output goes through separate masked copies, while the real payload and request are passed on
 * unmasked.
 */
#include "lobby/platform/NSSDKManager.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/NativeBridge.h"
#include "lobby/platform/SDKIOSManager.h"

ENGINE_REGISTER_COMPONENT(NSSDKManager);

namespace {

using Code = NSSDKManager::SelvoActionResultCode;

engine::Handle<NSSDKManager>& currentHandle() {
  static engine::Handle<NSSDKManager> h;
  return h;
}

// What a native message raises: its log line, the text its payload is kept in, its event.
struct Dispatch {
  Code code;
  const char* logLine;
  // Null when the message carries nothing to keep; likewise a null event means that the message is
  // only logged.
  std::string NSSDKManager::*stored;
  NSSDKManager::Event NSSDKManager::*event;
};

// A code without a row here is logged by number and otherwise ignored, even if an event for it is
// declared. To raise another event, add a row.
const Dispatch kDispatch[] = {
    {Code::kInitSuccess, "UserActionResultCode.kInitSuccess://初始化SDK成功回调", nullptr,
     &NSSDKManager::OnInitSuccess},
    {Code::kInitFail, "UserActionResultCode.kInitFail://初始化SDK失败回调", nullptr, &NSSDKManager::OnInitFail},
    {Code::kLoginSuccess, "UserActionResultCode.kLoginSuccess://登陆成功回调", nullptr, &NSSDKManager::OnLoginSuccess},
    {Code::kPayFailed, "UserActionResultCode.kPayFailed", nullptr, &NSSDKManager::OnPayFailed},
    {Code::kPaySuccess, "UserActionResultCode.kPaySuccess:", &NSSDKManager::appleTransaction,
     &NSSDKManager::OnPaySuccess},
    {Code::kPayCancel, "UserActionResultCode.kPayCancel", nullptr, &NSSDKManager::OnPayCancel},
    {Code::kOpenQQFailed, "UserActionResultCode.kOpenQQFailed", nullptr, &NSSDKManager::OnOpenQQFailed},
    {Code::kWeChatInstalled, "UserActionResultCode.kWeChatInstalled", nullptr, nullptr},
    {Code::kIDFA, "UserActionResultCode.kIDFA", &NSSDKManager::iosidfa, &NSSDKManager::OnIDFA},
};

constexpr const char* kMask = "***";

// The code text as a decimal integer: an optional minus sign and digits only, within int range.
bool readCode(std::string_view text, int& code) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  // Ten digits are enough for any int, and the limit keeps the sum below from overflowing a long
  // long however long the text is.
  if (digits.empty() || digits.size() > 10) return false;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  // Ten digits can still exceed an int: 2147483648 is refused here, while -2147483648 passes.
  if (value < INT32_MIN || value > INT32_MAX) return false;
  code = static_cast<int>(value);
  return true;
}

// Empty pieces are kept: "20$abc" gives "20" and "abc", "20$" gives "20" and an empty text. The
// result has at least one piece even for an empty message, which is why UserExternalCall may use
// front() unchecked.
std::vector<std::string> splitAtDollars(const std::string& msg) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t at = msg.find('$', from);
    parts.push_back(msg.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

}  // namespace

NSSDKManager* NSSDKManager::current() {
  auto& h = currentHandle();
  if (NSSDKManager* m = h.get()) return m;
  engine::SceneObject* obj = engine::SceneObject::find(OBJ_NAME);
  if (!obj) {
    obj = engine::SceneObject::create(OBJ_NAME);
    obj->markSurvivesLoad();
  }
  NSSDKManager* m = obj->getComponent<NSSDKManager>();
  if (!m) m = obj->addComponent<NSSDKManager>();
  h = m;
  return m;
}

void NSSDKManager::awake() {
  // The native answers come back by name to this object; one that is gone takes none.
  engine::Handle<NSSDKManager> self(this);
  engine::NativeBridge::setReceiver([self](const std::string& msg) {
    if (NSSDKManager* m = self.get()) m->UserExternalCall(msg);
  });
}

void NSSDKManager::onDestroy() {
  // Only the remembered instance removes the receiver; otherwise the end of a second component
  // would cut off the answers to the one in use.
  if (currentHandle().get() == this) {
    engine::NativeBridge::setReceiver({});
    currentHandle().reset();
  }
}

std::string NSSDKManager::maskedMessage(const std::string& msg) {
  const size_t dollar = msg.find('$');
  if (dollar == std::string::npos) return msg;
  int code = 0;
  // The code is parsed, not compared as text, so "020$abc" is masked like "20$abc", giving
  // "020$***". "25$abc" is shown whole, and an unreadable "x$abc" becomes "x$***".
  const bool known = readCode(std::string_view(msg).substr(0, dollar), code);
  if (known && code != static_cast<int>(Code::kPaySuccess)) return msg;
  return msg.substr(0, dollar + 1) + kMask;
}

void NSSDKManager::UserExternalCall(const std::string& msg) {
  const std::string shown = maskedMessage(msg);
  engine::Log::info("UserExternalCall msg:{}", shown);
  const std::vector<std::string> parts = splitAtDollars(msg);
  int code = 0;
  if (!readCode(parts.front(), code)) {
    engine::Log::warning("UserExternalCall: the code of the message is not a decimal number; dropped");
    return;
  }
  engine::Log::info("UserExternalCall code:{}", code);
  for (const Dispatch& d : kDispatch) {
    if (static_cast<int>(d.code) != code) continue;
    if (d.code == Code::kPaySuccess)
      engine::Log::info("{}{}", d.logLine, shown);
    else
      engine::Log::info(d.logLine);
    // Only the piece up to a second '$' is kept: "20$a$b" stores "a". A bare "20" leaves the
    // earlier value in place yet still raises the event, whereas "20$" stores an empty text.
    if (d.stored && parts.size() > 1) {
      this->*d.stored = parts[1];
      if (d.code == Code::kIDFA) engine::Log::info("iosidfa:{}", iosidfa);
    }
    if (d.event) {
      // A copy: the handler may rebind the event while it runs.
      Event handler = this->*d.event;
      if (handler) handler();
    }
    return;
  }
}

void NSSDKManager::initSDK() { SDKIOSManager::init(); }
void NSSDKManager::downloadNewVersion() { SDKIOSManager::downloadNewVersionByIOS(); }
void NSSDKManager::getNewIDFA() { SDKIOSManager::getNewIDFAByIOS(); }
void NSSDKManager::addQQGroup(const std::string& groupNum) { SDKIOSManager::addQQGroupByIOS(groupNum); }

std::string NSSDKManager::amountText(double productAmount) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", productAmount);
  return buffer;
}

std::string NSSDKManager::paymentRequest(const std::string& userId, const std::string& userName,
                                         const std::string& notiUrl, const std::string& productId,
                                         const std::string& productName, const std::string& iapProductIdentify,
                                         const std::string& markMsg, double productAmount) {
  // ordered_json keeps members in the order they are added; the plain json type would sort them by
  // name.
  nlohmann::ordered_json request = nlohmann::ordered_json::object();
  request["userId"] = userId;
  request["userName"] = userName;
  request["notiUrl"] = notiUrl;
  request["productId"] = productId;
  request["productName"] = productName;
  request["iapProductIdentify"] = iapProductIdentify;
  request["markMsg"] = markMsg;
  request["productAmount"] = amountText(productAmount);
  // A name that is not valid UTF-8 must not stop the payment: bad bytes become U+FFFD.
  return request.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void NSSDKManager::payForVastrelIOS(const std::string& userId, const std::string& userName, const std::string& notiUrl,
                                    const std::string& productId, const std::string& productName,
                                    const std::string& iapProductIdentify, const std::string& markMsg,
                                    double productAmount) {
  const std::string json =
      paymentRequest(userId, userName, notiUrl, productId, productName, iapProductIdentify, markMsg, productAmount);
  // The account id is the device's only key to a visitor account, and the notification address's
  // query may carry the key that settles the transaction: the log shows the request without both.
  const std::string shownUrl = notiUrl.substr(0, notiUrl.find('?'));
  // The request is built a second time for the log with the masked values, so the text sent below
  // stays untouched. An address without '?' is logged whole, since substr then runs to its end.
  engine::Log::info("payForVastrelIOS:{}", paymentRequest(kMask, userName, shownUrl, productId, productName,
                                                          iapProductIdentify, markMsg, productAmount));
  SDKIOSManager::payIOS(json);
}
