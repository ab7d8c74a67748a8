#pragma once
// Shared pieces of the recharge tests: a native layer that records the partner
// payments and answers each as it is told (a development receipt naming the
// request's transaction, a fixed message, or nothing), and lookups of the
// recharge board, its rows, the wait mask and the receipt list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/platform/NativeBridge.h"
#include "lobby/platform/DevPaymentPartner.h"
#include "lobby/shop/BoardPaymentMask.h"
#include "lobby/shop/BoardRecharge.h"

namespace rechargetest {

class PartnerBridge : public engine::ScriptedNativeBridge {
 public:
  enum class Answer { Receipt, Fixed, Nothing };
  Answer answer = Answer::Receipt;
  std::string fixed;

  void call(const std::string& entryPoint, const std::string& argument) override {
    engine::ScriptedNativeBridge::call(entryPoint, argument);
    if (entryPoint != kPay) return;
    if (answer == Answer::Receipt) deliver(DevPaymentPartner::answerTo(argument));
    if (answer == Answer::Fixed) deliver(fixed);
  }
  // The partner payment requests so far, as JSON.
  std::vector<nlohmann::json> payments() const {
    std::vector<nlohmann::json> out;
    for (const auto& c : calls())
      if (c.entryPoint == kPay) out.push_back(nlohmann::json::parse(c.argument));
    return out;
  }
};

// The receipt list of the logged-in account as stored.
inline nlohmann::json receipts(GameManager& gm) { return nlohmann::json::parse(gm.getAppleTransData()); }

}  // namespace rechargetest
