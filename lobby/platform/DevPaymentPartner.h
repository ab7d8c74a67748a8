#pragma once
// A development payment partner behind the native bridge, for playing against the
// local server: about a second after a partner payment it answers "20$" and a
// development receipt naming the request's "markMsg", which only the local server
// takes. It is used when the deployment setting "devPaymentPartner" is "on" (off
// unless set); every other native call does nothing, as on Linux without it.
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/NativeBridge.h"

class DevPaymentPartner : public engine::NativeBridge {
 public:
  static constexpr const char* SettingKey = "devPaymentPartner";
  static constexpr const char* ReceiptPrefix = "dev-receipt:";

  explicit DevPaymentPartner(std::chrono::milliseconds delay = std::chrono::seconds(1)) : delay_(delay) {}
  ~DevPaymentPartner() override;

  // Puts a partner in use when the setting asks for one and none is in use yet.
  static void installWhenSet();
  // The native answer to a partner payment request: the receipt of its "markMsg", or
  // "19" (pay failed) for a request that names none.
  static std::string answerTo(const std::string& request);

  void call(const std::string& entryPoint, const std::string& argument) override;

 private:
  std::chrono::milliseconds delay_;
  std::mutex mutex_;
  std::vector<std::thread> answers_;
};
