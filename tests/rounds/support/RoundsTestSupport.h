#pragma once
// Shared fixture of the round-screen tests: the application fixture with the
// game's own scenes (the adventure lobby builds the round map), a player
// record to show, and lookups of the map, its panels and nodes and the start
// board.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/scenes/AppScenes.h"
#include "rounds/map/RoundBig.h"
#include "rounds/map/RoundInfo.h"
#include "rounds/map/RoundList.h"
#include "rounds/start/BoardRoundNewOrOld.h"
#include "tests/app/errors/AppTestSupport.h"

namespace roundstest {

class RoundsTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    AppScenes::registerAll();
  }

  // A player who has passed `round` (the rounds up to it Collected with `stars` stars), with `energy`.
  std::shared_ptr<PlayerData> player(int round, int energy = 25, int stars = 3) {
    auto p = std::make_shared<PlayerData>();
    p->round = round;
    p->energy = energy;
    p->stars = 0;
    for (int r = 1; r <= round; ++r) record(*p, r, RoundState::Collected, stars);
    gm_->playerData = p;
    return p;
  }
  static void record(PlayerData& p, int round, RoundState state, int stars, float score = 1500.f) {
    auto d = std::make_shared<RoundData>();
    d->round = round;
    d->state = state;
    d->star = stars;
    d->score = score;
    p.serverRoundDatas[round] = d;
  }

  // Loads the adventure lobby and runs its first frames (the map builds on its first frame), then
  // lets the lobby's own requests out (its buttons ask for the mail and achievement states when they
  // become active), so that a test sees the queue as the screens it drives leave it.
  void openLobby() {
    gm_->LoadSceneLevel(NSSceneType::Community);
    frame();
    frame();
    settleQueue();
  }

  // Steps frames until the game-server client has nothing queued and nothing under way, or until the
  // request under way is one the script holds (nothing queued behind it would go out). Bounded.
  void settleQueue() {
    for (int i = 0; i < 200; ++i) {
      const bool idle = client_->queuedCount() == 0 && !client_->busy();
      const bool held = stalled_ > 0 && client_->busy();
      if (idle || held) return;
      frame();
    }
  }

  // Answers every game request with `reply` (sealed) unless `answer` says otherwise; the routes and
  // bodies are recorded. A stalled answer leaves the request under way.
  using Answer = std::function<apptest::Outcome(const std::string& route, const nlohmann::json& body)>;
  void scriptServer(Answer answer = {}) {
    answer_ = std::move(answer);
    useScript([this](const std::string& route, const nlohmann::json& body) {
      if (route == NSPomeloManager::gateRoute) return apptest::Outcome{gateReply()};
      // The request as the server reads it: the envelope's message deciphered.
      const auto plain = client_->DecryptDES(body.value("m", std::string()));
      const nlohmann::json opened = plain ? *plain : nlohmann::json::object();
      requests_.push_back({route, opened});
      if (!answer_) return apptest::Outcome{sealed(reply_)};
      apptest::Outcome o = answer_(route, opened);
      stalled_ += !o.reply && !o.failure;
      return o;
    });
    client_->ConnectGate("127.0.0.1", 1);
    ASSERT_TRUE(until([&] { return client_->isConnectGateOK() && !client_->busy(); }));
  }
  int requestsTo(const std::string& route) const {
    int n = 0;
    for (const auto& r : requests_) n += r.first == route;
    return n;
  }

  RoundList* map() const {
    NSUICanvas* c = gm_->canvas();
    return c ? c->object().getComponentInChildren<RoundList>(true) : nullptr;
  }
  RoundInfo* node(int round) const {
    RoundList* m = map();
    if (!m) return nullptr;
    for (int i = 0; i < static_cast<int>(m->roundBigs.size()); ++i)
      if (RoundBig* p = m->panel(i))
        if (RoundInfo* n = p->getRoundInfoByRound(round)) return n;
    return nullptr;
  }
  BoardRoundNewOrOld* startBoard() const { return board<BoardRoundNewOrOld>(); }
  int startBoards() const {
    NSUICanvas* c = gm_->canvas();
    return c ? static_cast<int>(c->object().getComponentsInChildren<BoardRoundNewOrOld>(true).size()) : 0;
  }

  std::vector<std::pair<std::string, nlohmann::json>> requests_;
  nlohmann::json reply_ = nlohmann::json::object();
  Answer answer_;
  int stalled_ = 0;  // requests the script has held
};

}  // namespace roundstest
