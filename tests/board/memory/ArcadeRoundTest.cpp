// The arcade activity: the clock starts when the fill ends, the round is never
// saved, and a time-up ends it once, clearing the board a second later.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/hud/CountTexts.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
int openedCount(const std::string& name) {
  const auto& r = GameManager::current()->boardRequests();
  return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const auto& b) { return b.typeName == name; }));
}
}  // namespace

TEST(ArcadeRoundTest, ClockStartsWithTheFillsEndAndTheRoundIsNeverSaved) {
  useBoardScreen();
  BoardHarness h;
  RoundFixture f;
  f.roundType = RoundType::ActivityArcade;
  f.reachParameter1 = "0";
  f.steps = 0;
  h.prepareRound(f, 4);
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  CoreGameManager& gm = h.gm();
  gm.startGame();
  ASSERT_TRUE(gm.setupError().empty()) << gm.setupError();
  EXPECT_FALSE(gm.activityTimeText->startime) << "not during the fill";
  EXPECT_TRUE(gm.activityTimeText->object().activeSelf());
  EXPECT_FALSE(gm.stepsText->transform().parent()->object().activeSelf());
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_TRUE(gm.activityTimeText->startime);
  EXPECT_TRUE(BoardServices::roundRecord(f.round).empty());
  EXPECT_TRUE(gm.checkSteps()) << "steps never stop the round";

  // Time up while idle: the round ends at once, once.
  gm.saveData->timeCount = 1;
  h.steps(55);
  EXPECT_EQ(openedCount("BoardActivityArcadeRoundTimeup"), 1);
  EXPECT_FALSE(gm.touchEnable);
  gm.touchEnable = true;
  gm.doActivityArcadeRoundTimeup();
  EXPECT_EQ(openedCount("BoardActivityArcadeRoundTimeup"), 1) << "the end runs once";
  gm.touchEnable = false;
  // The board is cleared a second later: the caps begin to slide off.
  auto sliding = [&gm] {
    int n = 0;
    gm.saveData->capDic.forEach([&n](const std::string&, const engine::Handle<Cap>& c) {
      if (c && TransformExtend::numberOfRunningActions(&c->transform()) > 0) ++n;
    });
    return n;
  };
  EXPECT_EQ(sliding(), 0);
  h.steps(40);
  EXPECT_EQ(sliding(), 0);
  h.steps(15);
  EXPECT_EQ(sliding(), 60);
  EXPECT_TRUE(BoardServices::roundRecord(f.round).empty());
}
