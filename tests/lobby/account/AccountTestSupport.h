#pragma once
// Shared fixture of the name, account and settings boards' tests: the shop
// boards' fixture (a player, scripted server answers recorded by route and
// body, toasts, board requests and sounds), whose answers can also be held
// back to keep a request under way.
#include <functional>
#include <string>

#include "engine/ui/InputField.h"
#include "tests/lobby/shop/ShopTestSupport.h"

namespace accounttest {

using nlohmann::json;

class AccountTest : public shoptest::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    useScript([this](const std::string& route, const json& body) {
      if (route == NSPomeloManager::gateRoute) return apptest::Outcome{gateReply()};
      auto plain = body.contains("m") ? client_->DecryptDES(body.at("m").get<std::string>()) : std::nullopt;
      sent_.push_back({route, plain ? *plain : body});
      if (stall_) return apptest::Outcome::stall();
      if (refuseWith_) return apptest::Outcome::fail(serverCode(refuseWith_));
      if (answer_) return apptest::Outcome{sealed(answer_(route, sent_.back().body))};
      return apptest::Outcome{sealed(reply_)};
    });
  }
  static void type(const engine::Handle<engine::InputField>& field, const std::string& text) {
    ASSERT_TRUE(field);
    field->setText(text);
  }
  int sentTo(const std::string& route) const {
    int n = 0;
    for (const auto& s : sent_) n += s.route == route;
    return n;
  }
  // Steps frames until the request queue is idle.
  void idle() {
    ASSERT_TRUE(until([&] { return !client_->busy() && client_->queuedCount() == 0; }));
    frame();
  }

  bool stall_ = false;
  // When set, the reply to each request (route, opened body) instead of reply_.
  std::function<json(const std::string&, const json&)> answer_;
};

}  // namespace accounttest
