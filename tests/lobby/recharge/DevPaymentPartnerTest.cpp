// The development payment partner: its answer to a partner payment request, its
// delivery through the native bridge's queue, and the setting that puts it in use.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Settings.h"
#include "lobby/platform/DevPaymentPartner.h"
#include "lobby/platform/NSSDKManager.h"

namespace {

TEST(DevPaymentPartnerTest, AnswersWithAReceiptNamingTheTransactionOrFails) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"userId":"u","markMsg":"ab12","productAmount":"6"})", "20$dev-receipt:ab12"},
      {R"({"userId":"u"})", "19"},
      {R"({"markMsg":""})", "19"},
      {R"({"markMsg":7})", "19"},
      {R"({"markMsg":"a$b"})", "19"},
      {"not json", "19"},
  };
  for (const auto& [request, answer] : cases) EXPECT_EQ(DevPaymentPartner::answerTo(request), answer) << request;
}

TEST(DevPaymentPartnerTest, ThePaymentIsAnsweredThroughTheBridgeQueueAndOtherCallsAreNot) {
  std::vector<std::string> got;
  engine::NativeBridge::setReceiver([&](const std::string& m) { got.push_back(m); });
  {
    DevPaymentPartner partner(std::chrono::milliseconds(0));
    partner.call(engine::NativeBridge::kInit, "");
    partner.call(engine::NativeBridge::kPay, R"({"markMsg":"c3"})");
  }  // the partner's answers have been handed over when it is gone
  engine::MainThreadQueue::shared().drain();
  engine::NativeBridge::setReceiver({});
  EXPECT_EQ(got, std::vector<std::string>{"20$dev-receipt:c3"});
}

TEST(DevPaymentPartnerTest, TheSettingPutsItInUse) {
  for (const char* value : {"off", "", "yes", "on"}) {
    engine::NativeBridge::install(nullptr);
    engine::Settings::shared().set(DevPaymentPartner::SettingKey, value);
    DevPaymentPartner::installWhenSet();
    const bool inUse = dynamic_cast<DevPaymentPartner*>(&engine::NativeBridge::shared()) != nullptr;
    EXPECT_EQ(inUse, std::string(value) == "on") << value;
  }
  engine::Settings::shared().set(DevPaymentPartner::SettingKey, "off");
  engine::NativeBridge::install(nullptr);
}

}  // namespace
