// The round start board against a scripted server: its texts, the slide in
// and out, new game with enough and too little energy, one request for two
// quick taps, a refused start that arms the boosters again, the hand-over and
// the board-game scene, and the booster toggles: one for every coin-shop booster
// on both start boards, each of them reaching the board at the round's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/net/RoundRoutes.h"
#include "app/records/ClassicRound.h"
#include "app/records/ConsumeItems.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/resources/Templates.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/TransformExtend.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/BoardActivityArcadeRoundStart.h"
#include "rounds/start/BoardMoneyConsumeItem.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using nlohmann::json;

// The script answers this route specially, and the request counts and sentBoosters filter by it,
// so all of them must use the same string.
constexpr const char* StartRoute = "game.roundHandler.startAdventureRound";

// The rect of `o` in world space: x and y from, x and y to.
struct Box {
  float x0, y0, x1, y1;
};
// Opposite corners 0 and 2 are taken as minimum and maximum. The comparisons below rely on x0 <=
// x1 and y0 <= y1, so a mirrored or rotated rect would give wrong answers.
Box boxOf(engine::SceneObject& o) {
  auto c = engine::RectTransform::of(o)->worldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}
// The bounds are inclusive: a box that touches the edge of `b` from within still counts as inside.
bool inside(const Box& a, const Box& b) { return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1; }
// The comparison is strict, so boxes that share just an edge do not overlap: with x from 0 to 10
// and from 10 to 20, 10 < 10 is false.
bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Every toggle holds the next coin-shop booster in table order, lies inside `panel` and clear of the others.
void expectOneToggleEachInsideThePanel(const std::vector<engine::Handle<BoardMoneyConsumeItem>>& items,
                                       const std::vector<std::shared_ptr<ConsumeItem>>& rows,
                                       engine::SceneObject& panel) {
  // This guards the indexing of `rows` below. A failed ASSERT leaves this helper but not the
  // calling test, which runs on.
  ASSERT_EQ(items.size(), rows.size());
  const Box room = boxOf(panel);
  std::vector<Box> taken;
  for (size_t i = 0; i < items.size(); ++i) {
    BoardMoneyConsumeItem* t = items[i].get();
    ASSERT_NE(t, nullptr);
    // Pointers are compared, not ids: the toggle must hold the very row object the tests read, or
    // a tap would not show in `rows`.
    EXPECT_EQ(t->consumeItem_, rows[i]) << i;
    // The selection mark is measured, not the toggle's whole rect, so labels or counts beside the
    // mark may reach further.
    const Box mark = boxOf(t->selectImg_->object());
    EXPECT_TRUE(inside(mark, room)) << "toggle " << i << " leaves the panel";
    for (const Box& other : taken) EXPECT_FALSE(overlap(mark, other)) << "toggle " << i << " covers another";
    taken.push_back(mark);
  }
}

// Tests set the player data, open the lobby and tap a round's node, then read and press the start
// board's own members. The script reads the two flags at the bottom to decide how a start request
// ends.
class BoardRoundNewOrOldTest : public RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    installScript();
  }
  // A fresh start of the application on the same data folder, with the same script.
  void restart() {
    // Emptying the request list makes counts start from zero in the new run. Boards and rows
    // fetched before a restart must be fetched again, while stall_ and refuse_ keep their values.
    requests_.clear();
    startApplication();
    AppScenes::registerAll();
    installScript();
  }
  void installScript() {
    // The script captures the fixture and looks at the flags and the player's energy when a
    // request arrives, so a test can change them between two requests without installing it again.
    scriptServer([this](const std::string& route, const json& body) {
      if (route == StartRoute) {
        // Stalling is tested first and wins if both flags are set.
        if (stall_) return apptest::Outcome::stall();
        if (refuse_) return apptest::Outcome::fail(serverCode(2101));
        // The new energy is worked out from the client's current value less 5, so a player with 12
        // is told 7.
        json reply = {{"energy", gm_->playerData->energy - 5}, {"items", json::array()}};
        // Each booster sent comes back with the number 1, whatever the player owned. A request
        // without the list is read as an empty one.
        for (const auto& id : body.value("useItemIds", json::array()))
          reply["items"].push_back({{"itemId", id}, {"classType", 22}, {"itemNumber", 1}});
        return apptest::Outcome{sealed(reply)};
      }
      return apptest::Outcome{sealed(json::object())};
    });
  }
  // Opens the start board of `round` from its node, the player having passed `passed`.
  BoardRoundNewOrOld* open(int round, int passed, int energy = 25) {
    // The order matters: the player data must be in place before the lobby is built from it, and
    // the node exists only in an open lobby. Without a node for `round` the result is null.
    player(passed, energy);
    openLobby();
    RoundInfo* n = node(round);
    if (!n) return nullptr;
    n->enterGameClick();
    frame();
    return startBoard();
  }
  // Rows come in table order, which is also the order of the toggles. The tests rely on getting
  // the same shared objects the board uses, so isUse and count can be read and set through them.
  std::vector<std::shared_ptr<ConsumeItem>> boosters() const {
    std::vector<std::shared_ptr<ConsumeItem>> out;
    for (auto& row : NSEntityFactory::createBySource<ConsumeItem>())
      if (row->shopType == ShopType::Money) out.push_back(row);
    return out;
  }
  // This replaces the player's entry for the item instead of adding to it. The tests call loadData
  // on the start board afterwards so that its toggles take up the new count.
  void own(int itemId, int count) {
    auto item = std::make_shared<Item>();
    item->itemId = itemId;
    item->classType = ClassType::ItemType;
    item->itemNumber = count;
    gm_->playerData->serverItems[PlayerData::itemKey(itemId)] = item;
  }
  std::vector<int> sentBoosters() const {
    // The search runs from the newest request back, so after a second start it gives that start's
    // boosters. An empty result means either no boosters or no start at all.
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
      if (it->first == StartRoute) return it->second.at("useItemIds").get<std::vector<int>>();
    return {};
  }
  bool stall_ = false;
  bool refuse_ = false;
};

TEST_F(BoardRoundNewOrOldTest, GoalTexts) {
  struct Case {
    const char* memo;
    const char* parameter;
    const char* shown;
  };
  // One parameter fills each %d of the memo, and a memo without %d stays as it is. The last case
  // puts %d in for %d: the inserted text must not be scanned again, or the replacement would never
  // end.
  const Case cases[] = {
      {"消除%d个红色和%d个蓝色", "12", "消除12个红色和12个蓝色"},
      {"消除%d个棋子", "30", "消除30个棋子"},
      {"收集所有金币", "5", "收集所有金币"},
      {"%d", "%d", "%d"},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardRoundNewOrOld::goalText(c.memo, c.parameter), c.shown) << c.memo;
}

TEST_F(BoardRoundNewOrOldTest, TitleGoalAndBestScore) {
  // With 20 rounds passed, round 21 is the next one and has no result yet, while round 20, opened
  // below, has a recorded score.
  BoardRoundNewOrOld* b = open(21, 20);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->roundTxt_->text(), "第21关");
  EXPECT_EQ(b->roundInfoTxt_->text(), "消除40个棋子") << "round 21's goal with its parameter";
  EXPECT_EQ(b->scoreTxt_->text(), "1000") << "a round never played";
  EXPECT_FALSE(b->continueButton_->object().activeSelf());
  EXPECT_TRUE(b->newGameButton_->object().activeSelf());
  NSUIExtend::CCClose(&b->transform());
  frame();
  node(20)->enterGameClick();
  frame();
  EXPECT_EQ(startBoard()->scoreTxt_->text(), "1500") << "the recorded best score";
}

TEST_F(BoardRoundNewOrOldTest, SlidesInAndClosesOnceBySlidingOut) {
  BoardRoundNewOrOld* b = open(4, 3);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->rankInfo->activeSelf());
  // Half a second is enough for the slide in; the panel then rests at y 220.
  advance(0.5f);
  EXPECT_FLOAT_EQ(b->board_->transform().localPosition().y, 220.f);
  EXPECT_TRUE(b->rankInfo->activeSelf()) << "shown once the panel is in";
  b->closeClick();
  // The second call comes while the first slide out is running and must neither fail nor disturb
  // it: the board is still there after 0.1 s and gone after 0.5 s in all.
  b->closeClick();
  advance(0.1f);
  EXPECT_EQ(startBoards(), 1) << "still sliding out";
  advance(0.4f);
  EXPECT_EQ(startBoards(), 0);
}

TEST_F(BoardRoundNewOrOldTest, NewGameNeedsMoreThanFourEnergy) {
  struct Case {
    int energy;
    int requests;
  };
  // The two values sit on either side of the limit: 5 is just what the scripted start charges, and
  // 4 is one short.
  for (Case c : {Case{5, 1}, Case{4, 0}}) {
    restart();
    BoardRoundNewOrOld* b = open(4, 3, c.energy);
    ASSERT_NE(b, nullptr);
    // Cleared just before the tap, so a BoardEnergy entry found below can only stem from it.
    log_.clear();
    b->newGameClick();
    frame();
    EXPECT_EQ(requestsTo(StartRoute), c.requests) << c.energy;
    if (c.requests == 0) {
      EXPECT_FALSE(b->isExe) << "the board stays for another try";
      bool opened = log_.contains("BoardEnergy");  // the template missing: the open is logged
      for (engine::Transform* t : gm_->canvas()->transform().children()) opened |= t->object().name() == "BoardEnergy";
      EXPECT_TRUE(opened) << "the energy board is asked for";
    }
  }
}

TEST_F(BoardRoundNewOrOldTest, TwoQuickTapsSendOneRequest) {
  // With the reply held back the first start stays open, so the taps are tried both within the
  // same frame and a frame later.
  stall_ = true;
  BoardRoundNewOrOld* b = open(4, 3);
  b->newGameClick();
  b->newGameClick();
  frame();
  b->newGameClick();
  frame();
  EXPECT_EQ(requestsTo(StartRoute), 1);
}

TEST_F(BoardRoundNewOrOldTest, ARefusedStartArmsTheBoostersAgain) {
  refuse_ = true;
  BoardRoundNewOrOld* b = open(4, 3);
  auto rows = boosters();
  ASSERT_GE(rows.size(), 2u);
  own(rows[0]->id(), 2);
  own(rows[1]->id(), 1);
  // Loading comes after own, so the counts are seen, and before the taps, because loading disarms
  // the boosters.
  b->loadData(b->classicRound_);
  b->items[0]->useItemClick();
  b->items[1]->useItemClick();
  ASSERT_TRUE(rows[0]->isUse && rows[1]->isUse);
  b->newGameClick();
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  errorBoard()->Click();
  // The start counts as over only once the error board has been clicked away; until then isExe may
  // still block another tap.
  ASSERT_TRUE(until([&] { return !b->isExe; }));
  EXPECT_EQ(sentBoosters(), (std::vector<int>{rows[0]->id(), rows[1]->id()}));
  EXPECT_TRUE(rows[0]->isUse && rows[1]->isUse) << "the marks still pulse: the rows are armed again";
  EXPECT_EQ(gm_->gameRound, 0) << "nothing is handed over";
  refuse_ = false;
  b->newGameClick();
  // The count includes the refused start, so 2 means that one more request has gone out.
  ASSERT_TRUE(until([&] { return requestsTo(StartRoute) == 2; }));
  EXPECT_EQ(sentBoosters(), (std::vector<int>{rows[0]->id(), rows[1]->id()})) << "the next start sends them";
}

TEST_F(BoardRoundNewOrOldTest, AStartHandsTheRoundOverAndTheEnergyFlightLoadsTheBoardGame) {
  BoardRoundNewOrOld* b = open(4, 3, 12);
  gm_->playerData->stars = 9;
  // Set to true beforehand so that the check after the hand-over shows the start itself clearing
  // it.
  gm_->isLoadingData = true;
  gm_->saveLocalData("probe", "1");
  engine::PreferenceStore::shared().setString("GameData_4", "{\"round\":4}");
  b->newGameClick();
  // Waiting for the round number, not for the scene, stops at the hand-over, while the lobby is
  // still the current scene and the energy is in flight.
  ASSERT_TRUE(until([&] { return gm_->gameRound == 4; }));
  EXPECT_FALSE(gm_->isLoadingData);
  EXPECT_EQ(gm_->oldPlayerDataStars, 9);
  EXPECT_EQ(gm_->playerData->energy, 7) << "the server's charge is copied";
  EXPECT_FALSE(engine::PreferenceStore::shared().hasKey("GameData_4")) << "a saved board of the round is deleted";
  EXPECT_TRUE(b->isExe) << "further taps do nothing";
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community) << "the energy flies first";
  ASSERT_TRUE(until([&] { return gm_->CurrentSceneLevel() == NSSceneType::CoreGame; }));
}

TEST_F(BoardRoundNewOrOldTest, BoosterToggles) {
  // Locked while the highest round passed is 1 or less.
  BoardRoundNewOrOld* b = open(2, 1);
  auto rows = boosters();
  own(rows[0]->id(), 3);
  b->loadData(b->classicRound_);
  BoardMoneyConsumeItem* t = b->items[0].get();
  EXPECT_TRUE(t->isLock);
  EXPECT_TRUE(t->lockImg_->object().activeSelf());
  t->useItemClick();
  EXPECT_FALSE(rows[0]->isUse);
  ASSERT_NE(gm_->canvas()->toast(), nullptr);
  EXPECT_EQ(gm_->canvas()->toast()->message(), "第2关后开放");

  // The lock is read from the passed rounds, so the unlocked case needs a new run with 3 passed.
  // Board, rows and toggle are all fetched again.
  restart();
  b = open(4, 3);
  rows = boosters();
  own(rows[0]->id(), 3);
  b->loadData(b->classicRound_);
  t = b->items[0].get();
  EXPECT_FALSE(t->lockImg_->object().activeSelf());
  EXPECT_EQ(t->countTxt_->text(), "3");
  EXPECT_FALSE(t->selectImg_->object().activeSelf());
  t->useItemClick();
  EXPECT_TRUE(rows[0]->isUse);
  EXPECT_TRUE(t->selectImg_->object().activeSelf());
  EXPECT_GT(TransformExtend::numberOfRunningActions(&t->selectImg_->transform()), 0) << "the mark pulses";
  t->useItemClick();
  EXPECT_FALSE(rows[0]->isUse);
  EXPECT_FALSE(t->selectImg_->object().activeSelf());

  // None owned: the money shop is asked for; a purchase there (the count rises) arms the toggle.
  BoardMoneyConsumeItem* empty = b->items[1].get();
  ASSERT_EQ(rows[1]->count, 0);
  log_.clear();
  empty->useItemClick();
  bool shopOpened = log_.contains("BoardMoneyShop");  // the template missing: the open is logged
  for (engine::Transform* t : gm_->canvas()->transform().children())
    shopOpened |= t->object().name() == "BoardMoneyShop";
  EXPECT_TRUE(shopOpened);
  EXPECT_FALSE(rows[1]->isUse);
  // The purchase is imitated by raising the row's count directly; the toggle notices it during the
  // next frame.
  rows[1]->count = 2;
  frame();
  EXPECT_TRUE(rows[1]->isUse) << "armed without a further tap";
  EXPECT_EQ(empty->countTxt_->text(), "2");

  // Loading a start board disarms every booster.
  b->loadData(b->classicRound_);
  // The second booster was still armed from the purchase above, so this loop would catch a load
  // that leaves marks standing.
  for (auto& r : rows) EXPECT_FALSE(r->isUse);
}

TEST_F(BoardRoundNewOrOldTest, EveryCoinShopBoosterHasAToggleOnBothStartBoards) {
  BoardRoundNewOrOld* b = open(4, 3);
  ASSERT_NE(b, nullptr);
  const auto rows = boosters();
  std::vector<int> kinds;
  for (const auto& r : rows) kinds.push_back(static_cast<int>(r->itemType));
  // The order is that of the table, not of the numbers, and the toggles are compared with the rows
  // position by position.
  EXPECT_EQ(kinds, (std::vector<int>{301, 302, 305, 300, 303, 304, 306})) << "the table's seven boosters";
  engine::SceneObject* panel = b->board_->transform().child(0) ? &b->board_->transform().child(0)->object() : nullptr;
  ASSERT_NE(panel, nullptr);
  expectOneToggleEachInsideThePanel(b->items, rows, *panel);

  auto* arcade = gm_->canvas()->show<BoardActivityArcadeRoundStart>();
  ASSERT_NE(arcade, nullptr);
  // The arcade board is shown directly and borrows the first board's round, since its toggles are
  // filled by loadData.
  arcade->loadData(b->classicRound_);
  ASSERT_NE(arcade->board_.get(), nullptr);
  expectOneToggleEachInsideThePanel(arcade->items, rows, arcade->board_->transform().child(0)->object());
}

TEST_F(BoardRoundNewOrOldTest, EveryArmedBoosterIsPlacedOnTheBoardAtTheRoundsStart) {
  BoardRoundNewOrOld* b = open(4, 3);
  ASSERT_NE(b, nullptr);
  const auto rows = boosters();
  // One of each is owned, so a tap arms the booster instead of asking for the money shop.
  for (const auto& r : rows) own(r->id(), 1);
  b->loadData(b->classicRound_);
  for (auto& t : b->items) t->useItemClick();
  for (const auto& r : rows) ASSERT_TRUE(r->isUse) << r->id();
  b->newGameClick();
  ASSERT_TRUE(until([&] { return gm_->CurrentSceneLevel() == NSSceneType::CoreGame; }));
  EXPECT_EQ(sentBoosters().size(), rows.size());
  // The scene changes before the caps are all in place, so the count below has to wait for
  // onAddCapsEndExed.
  ASSERT_TRUE(until([] {
    CoreGameManager* game = CoreGameManager::existing();
    return game && game->onAddCapsEndExed;
  }));
  CoreGameManager* game = CoreGameManager::existing();
  std::map<int, int> placed;
  std::vector<CapColor> drawnKinds;
  game->saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    const Cap* c = h.get();
    // Booster kinds start at 300, so ordinary caps are skipped, as are handles whose cap is gone.
    if (!c || static_cast<int>(c->type) < 300) return;
    ++placed[static_cast<int>(c->type)];
    if (c->type == CapType::Paint || c->type == CapType::Opener) drawnKinds.push_back(c->surfaceColor);
  });
  // A booster that was not placed reads as 0 here, because the map's index operator adds missing
  // keys with zero.
  for (const auto& r : rows) EXPECT_EQ(placed[static_cast<int>(r->itemType)], 1) << "booster " << r->id();
  // Paint and opener take a kind drawn from the round's present kinds.
  ASSERT_EQ(drawnKinds.size(), 2u);
  for (CapColor kind : drawnKinds) {
    // Colour and cap type are separate enums that share their numbers for ordinary kinds, so they
    // are compared as integers.
    const bool present = std::any_of(game->presentCapTypes.begin(), game->presentCapTypes.end(),
                                     [kind](CapType t) { return static_cast<int>(t) == static_cast<int>(kind); });
    EXPECT_TRUE(present) << static_cast<int>(kind);
  }
}

TEST_F(BoardRoundNewOrOldTest, AToggleWithoutARowIsInert) {
  auto rows = boosters();
  // A toggle more than the table has coin-shop rows: the last one gets no row.
  BoardRoundNewOrOld* b = open(4, 3);
  // The board starts with exactly one toggle per row, which makes the one added below the surplus
  // toggle.
  ASSERT_EQ(b->items.size(), rows.size());
  engine::SceneObject* extra = engine::Templates::shared().instantiate(
      std::string(NSUICanvas::BoardFolder) + BoardMoneyConsumeItem::TemplateName, &b->transform());
  ASSERT_NE(extra, nullptr);
  b->items.emplace_back(extra->getComponent<BoardMoneyConsumeItem>());
  // Loading again hands out the rows by position; with seven rows the eighth toggle is left with a
  // null row.
  b->loadData(b->classicRound_);
  BoardMoneyConsumeItem* last = b->items.back().get();
  EXPECT_EQ(last->consumeItem_, nullptr);
  // The tap must cope with the null row, and the loop below shows that it arms no other booster
  // instead.
  last->useItemClick();
  frame();
  for (auto& r : NSEntityFactory::createBySource<ConsumeItem>()) EXPECT_FALSE(r->isUse);
}

}  // namespace
}  // namespace roundstest
