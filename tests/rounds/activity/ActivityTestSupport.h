#pragma once
// The activity boards against a scripted server: a player with plays, replies
// by route (a refusal for the routes the test names), the requests as the
// server read them, and lookups of the boards the activities open.
#include <map>
#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "rounds/activity/BoardActivityArcadeRound.h"
#include "rounds/activity/BoardActivityMemoryRound.h"
#include "support/RoundsTestSupport.h"

namespace activitytest {

using nlohmann::json;

class ActivityTest : public roundstest::RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    auto p = player(3);
    p->activityArcadeTimes = 5;
    p->activityMemoryTimes = 10;
    scriptServer([this](const std::string& route, const json&) {
      const int call = calls_[route]++;
      if (refused_.count(route) || refusedCalls_[route].count(call)) return apptest::Outcome::fail(serverCode(403));
      auto it = replies_.find(route);
      return apptest::Outcome{sealed(it == replies_.end() ? json::object() : it->second)};
    });
  }
  // Runs until the client is idle, confirming any error board.
  // A request sent a frame after another one ended counts: the client must stay idle for a few frames.
  void settle() {
    int idle = 0;
    for (int i = 0; i < 2000 && idle < 5; ++i) {
      if (BoardServerError* e = errorBoard()) e->Click();
      frame();
      idle = client_->busy() || errorBoard() ? 0 : idle + 1;
    }
  }
  // The bodies sent to `route`, in order.
  std::vector<json> sent(const std::string& route) const {
    std::vector<json> out;
    for (const auto& [r, body] : requests_)
      if (r == route) out.push_back(body);
    return out;
  }
  template <class T>
  int boards() const {
    NSUICanvas* c = gm_->canvas();
    return c ? static_cast<int>(c->object().getComponentsInChildren<T>(true).size()) : 0;
  }
  // A board of that type name is open on the canvas.
  bool open(const std::string& typeName) const {
    NSUICanvas* c = gm_->canvas();
    if (!c) return false;
    for (engine::Component* comp : c->object().getComponentsInChildren<engine::Component>(true))
      if (comp->typeName() == typeName) return true;
    return false;
  }
  engine::Button* lobbyButton(const std::string& name) const {
    NSUICanvas* c = gm_->canvas();
    if (!c) return nullptr;
    for (engine::Button* b : c->object().getComponentsInChildren<engine::Button>(true))
      if (b->object().name() == name) return b;
    return nullptr;
  }

  std::map<std::string, json> replies_;
  // Every call of these routes is refused; of these, the calls numbered (from 0).
  std::set<std::string> refused_;
  std::map<std::string, std::set<int>> refusedCalls_;
  std::map<std::string, int> calls_;
};

}  // namespace activitytest
