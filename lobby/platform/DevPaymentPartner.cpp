/*
 * Stands in for the native payment layer: call turns a payment request into an answer text and a
 * thread of its own delivers it after the delay. The threads are kept in answers_ under mutex_
 * until the destructor joins them.
 */
#include "lobby/platform/DevPaymentPartner.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

DevPaymentPartner::~DevPaymentPartner() {
  std::vector<std::thread> answers;
  {
    std::lock_guard lock(mutex_);
    // The threads are taken out under the lock but joined outside it, so the lock is not held
    // while waiting.
    answers.swap(answers_);
  }
  for (std::thread& t : answers) t.join();
}

void DevPaymentPartner::installWhenSet() {
  if (engine::Settings::shared().text(SettingKey, "off") != "on") return;
  if (dynamic_cast<DevPaymentPartner*>(&engine::NativeBridge::shared())) return;
  engine::Log::info("DevPaymentPartner: partner payments are answered with development receipts");
  engine::NativeBridge::install(std::make_unique<DevPaymentPartner>());
}

std::string DevPaymentPartner::answerTo(const std::string& request) {
  const nlohmann::json j = engine::parseJsonInput(request).value;
  auto it = j.is_object() ? j.find("markMsg") : j.end();
  // NSSDKManager splits answers at '$', so a mark holding one would be cut short. A mark of "A1"
  // gives "20$dev-receipt:A1".
  if (!j.is_object() || it == j.end() || !it->is_string() || it->get<std::string>().empty() ||
      it->get<std::string>().find('$') != std::string::npos)
    return "19";
  return "20$" + std::string(ReceiptPrefix) + it->get<std::string>();
}

void DevPaymentPartner::call(const std::string& entryPoint, const std::string& argument) {
  if (entryPoint != kPay) return;
  std::string answer = answerTo(argument);
  const auto delay = delay_;
  std::lock_guard lock(mutex_);
  answers_.emplace_back([answer = std::move(answer), delay]() mutable {
    std::this_thread::sleep_for(delay);
    engine::NativeBridge::deliver(std::move(answer));
  });
}
