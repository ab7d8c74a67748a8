// The round node: its look by record and stars, the current node, the hand-over
// that reopens the start board after next round or restart, the tap rules
// (a claim under way, the star board's name), a claim cut short by the node
// going, all against a scripted server.
#include <gtest/gtest.h>

#include "app/records/ClassicRound.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/TransformExtend.h"
#include "lobby/badge/BoardBorderBadge.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using nlohmann::json;

class RoundInfoTest : public RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    // Claims stay under way: the look is what the node shows before the reply. The lobby's own
    // checks (mail, achievements) are answered, so that the claim goes out behind them.
    scriptServer([this](const std::string& route, const json&) {
      if (route == "game.roundHandler.updateAdventureRoundState") return apptest::Outcome::stall();
      return apptest::Outcome{sealed(json::object())};
    });
  }
  static bool shown(const engine::Handle<engine::Image>& i) { return i && i->object().activeSelf(); }
  static bool white(const engine::Handle<engine::Image>& i) { return i->color() == engine::Color::white(); }
  static std::string spriteOf(const engine::Handle<engine::Image>& i) {
    return i->sprite() ? i->sprite()->name : std::string();
  }
};

TEST_F(RoundInfoTest, TheLookFollowsTheRecordAndTheHighestRoundPassed) {
  auto p = player(0);
  p->round = 5;
  record(*p, 1, RoundState::Collected, 3);
  record(*p, 2, RoundState::Collected, 2);
  record(*p, 3, RoundState::Collected, 0);
  record(*p, 4, RoundState::NotPass, 0);
  record(*p, 5, RoundState::PassedNotCollect, 1);
  openLobby();
  struct Case {
    int round;
    bool stars;
    std::vector<bool> white;
    bool lock, cap, passed, highlight;
    const char* capSprite;  // part of the sprite's name; empty: no check
  };
  // Rounds 1..10 of the sample table have the cap kinds 100 + round % 7.
  const Case cases[] = {
      {2, true, {true, true, false}, false, false, true, false, ""},
      {3, true, {false, false, false}, false, false, true, false, ""},
      {4, true, {false, false, false}, true, true, false, false, "Cap1"},
      {5, true, {true, false, false}, false, true, false, false, "Cap105"},
      {6, false, {false, false, false}, false, true, false, true, "Cap106"},
      {7, false, {false, false, false}, true, true, false, false, "Cap1"},
  };
  for (const Case& c : cases) {
    RoundInfo* n = node(c.round);
    ASSERT_NE(n, nullptr) << c.round;
    const engine::Handle<engine::Image>* stars[] = {&n->star1_, &n->star2_, &n->star3_};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(shown(*stars[k]), c.stars) << c.round << " star " << k + 1;
      EXPECT_EQ(white(*stars[k]), c.white[static_cast<size_t>(k)]) << c.round << " star " << k + 1;
    }
    EXPECT_EQ(shown(n->lockImg_), c.lock) << c.round;
    EXPECT_EQ(shown(n->CapImg_), c.cap) << c.round;
    EXPECT_EQ(shown(n->passedImg_), c.passed) << c.round;
    EXPECT_EQ(shown(n->highlight_), c.highlight) << c.round;
    if (*c.capSprite) {
      EXPECT_EQ(spriteOf(n->CapImg_), c.capSprite) << c.round;
    }
  }
  RoundInfo* current = node(6);
  EXPECT_EQ(current->roundText_->text(), "第6关");
  EXPECT_EQ(current->text_->text(), "");
  EXPECT_GT(TransformExtend::numberOfRunningActions(&current->highlight_->transform()), 0) << "the highlight pulses";
  auto* card = current->object().getComponentInChildren<BoardBorderBadge>(true);
  ASSERT_NE(card, nullptr) << "the player card stands on the current node";
  EXPECT_EQ(card->transform().localPosition(), (engine::Vector3{-4.f, 80.f, 0.f}));
  EXPECT_EQ(node(2)->text_->text(), "第2关");
  EXPECT_TRUE(node(2)->text_->object().activeSelf()) << "passed rounds show their title";
  EXPECT_FALSE(node(7)->text_->object().activeSelf()) << "rounds ahead show none";
  EXPECT_TRUE(node(5)->isPlayAnim) << "a waiting reward is claimed by itself";
  EXPECT_EQ(requestsTo("game.roundHandler.updateAdventureRoundState"), 1);
}

TEST_F(RoundInfoTest, AHandedOverRoundReopensItsStartBoard) {
  struct Case {
    const char* what;
    bool next;  // isStartNewRound, else isReStartRound
    float wait;
    int boards;
  };
  const Case cases[] = {
      {"next round: not before 1.5 s", true, 1.4f, 0},
      {"next round: after 1.5 s", true, 1.6f, 1},
      {"restart: at once", false, 0.f, 1},
  };
  for (const Case& c : cases) {
    startApplication();
    AppScenes::registerAll();
    scriptServer([](const std::string&, const json&) { return apptest::Outcome::stall(); });
    player(41);
    gm_->gameRound = 42;
    (c.next ? gm_->isStartNewRound : gm_->isReStartRound) = true;
    openLobby();
    EXPECT_FALSE(gm_->isStartNewRound || gm_->isReStartRound) << c.what << ": consumed";
    advance(c.wait);
    EXPECT_EQ(startBoards(), c.boards) << c.what;
    if (c.boards) {
      EXPECT_EQ(startBoard()->classicRound_->id(), 42) << c.what << ": only round 42's node opens";
      EXPECT_EQ(node(42)->boardRoundNewOrOld.get(), startBoard()) << c.what;
    }
    advance(2.f);
    EXPECT_EQ(startBoards(), c.next ? 1 : c.boards) << c.what << ": once";
  }
}

TEST_F(RoundInfoTest, TheWaitingReopenGoesWithTheNode) {
  player(41);
  gm_->gameRound = 42;
  gm_->isStartNewRound = true;
  openLobby();
  RoundInfo* n = node(42);
  ASSERT_NE(n, nullptr);
  EXPECT_GT(TransformExtend::numberOfRunningActions(&n->transform()), 0);
  // The panel leaves the window: far up the map, so the chapter's panel is destroyed at once.
  for (int i = 0; i < 20; ++i) map()->rotateSphere({0.f, -1000.f, 0.f});
  EXPECT_EQ(node(42), nullptr);
  advance(2.f);
  EXPECT_EQ(startBoards(), 0);
}

TEST_F(RoundInfoTest, TapRules) {
  auto p = player(3);
  record(*p, 2, RoundState::PassedNotCollect, 2);
  openLobby();
  RoundInfo* claiming = node(2);
  ASSERT_TRUE(claiming->isPlayAnim);
  claiming->enterGameClick();
  EXPECT_EQ(startBoards(), 0) << "a tap while the claim runs does nothing";
  EXPECT_EQ(requestsTo("game.roundHandler.updateAdventureRoundState"), 1);

  // Inside the map's first window the star board's name is cleared; outside it stays.
  gm_->lastShowBoard = "BoardStar";
  node(3)->enterGameClick();
  EXPECT_EQ(gm_->lastShowBoard, "");
  EXPECT_EQ(startBoards(), 1);
  gm_->lastShowBoard = "BoardStar";
  gm_->maxShowRound = 2;
  node(3)->enterGameClick();
  EXPECT_EQ(gm_->lastShowBoard, "BoardStar");
  gm_->lastShowBoard = "BoardActivityArcadeRound";
  node(1)->enterGameClick();
  EXPECT_EQ(gm_->lastShowBoard, "BoardActivityArcadeRound");
}

TEST_F(RoundInfoTest, AClaimCutShortWhileItsNodeIsHiddenStartsAgainOnTheNextFill) {
  auto p = player(3);
  record(*p, 2, RoundState::PassedNotCollect, 2);
  openLobby();
  RoundInfo* n = node(2);
  ASSERT_TRUE(n->isExeCheck) << "the claim waits for its reply";
  // Hiding the node ends its tasks, the claim among them, before any reply.
  n->object().setActive(false);
  frame();
  EXPECT_FALSE(n->isExeCheck);
  n->object().setActive(true);
  n->LoadData(n->classicRound_, n->classicRoundBig_);
  EXPECT_TRUE(n->isExeCheck) << "the fill claims again";
}

}  // namespace
}  // namespace roundstest
