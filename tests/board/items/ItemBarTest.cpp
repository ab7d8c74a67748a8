// The item bar without a server: its cells, the click as a decision table, the
// colour board's rows, the target layer and the cap tap with an item armed.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/items/BoardColorSelect.h"
#include "board/items/BoardConsumeItem.h"
#include "board/items/RoundItemKinds.h"
#include "board/items/UseItemController.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSUICanvas.h"
#include "support/BoardFixtures.h"

using namespace boardtest;

namespace {
// Each of these ids has a cell of its own in the bar. A click on kAlien arms it directly, while
// kPaint, kPlainCap and kOpener first open the colour board.
constexpr int kSteps = 1, kAlien = 3, kPlainCap = 9, kPaint = 12, kOpener = 13;

// A round whose player has reached `playerRound` and owns `owned` of every consumable.
struct Bar {
  // The order matters: the round is prepared, the player is installed, and only then does the
  // round start, so that whatever the start reads finds this round number and these items. An
  // empty `present` keeps the endless round's own caps.
  explicit Bar(int playerRound = 5, int owned = 2, std::vector<std::pair<int, float>> present = {}) {
    useBoardScreen();
    RoundFixture f = MoveBoard::endlessRound();
    if (!present.empty()) f.presentCaps = std::move(present);
    h.prepareRound(f, 9);
    auto player = std::make_shared<PlayerData>();
    player->round = playerRound;
    // The player gets every id from 1 to 17, so a cell absent from the bar is the bar's own choice
    // and not a lack of stock.
    for (int id = 1; id <= 17; ++id) {
      auto item = std::make_shared<Item>();
      item->itemId = id;
      item->classType = ClassType::ItemType;
      item->itemNumber = owned;
      player->serverItems[PlayerData::itemKey(id)] = item;
    }
    GameManager::current()->playerData = player;
    h.gm().startGame();
    h.runUntilIdle();
    // The sounds of the fill are dropped here, so a test that finds the log empty or reads its
    // last clip sees only what its own clicks caused.
    engine::AudioLog::clear();
  }
  CoreGameManager& gm() { return h.gm(); }
  // Searches hidden cells too and skips those without an item. The result is null for an id the
  // bar does not show, such as 2.
  BoardConsumeItem* cell(int id) {
    for (auto* c : gm().itemsController->object().getComponentsInChildren<BoardConsumeItem>(true))
      if (c->consumeItem_ && c->consumeItem_->id() == id) return c;
    return nullptr;
  }
  // An empty string stands for "no toast is up", so a test that expects a message fails on the
  // comparison and not on a null pointer.
  std::string toast() {
    auto* t = BoardServices::ui()->toast();
    return t ? t->message() : std::string();
  }
  // Arming moves the free caps under the controller's transform and disarming takes them away
  // again, so the parent alone tells whether a cap is lifted.
  bool lifted(Cap* c) { return c->transform().parent() == &gm().useItemController->transform(); }
  // Counts the recorded requests of one type, which lets a case check that a board was not asked
  // for (0) as well as that it was asked for exactly once (1).
  int opened(const std::string& name) {
    const auto& r = GameManager::current()->boardRequests();
    return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const auto& b) { return b.typeName == name; }));
  }
  BoardHarness h;
};
}  // namespace

// The ids are gathered in walk order, so the comparison checks the order of the cells as well as
// the choice: nine of the seventeen owned items. The other checks pin a fresh round, where the
// uses left equal the item's full allowance, which is 3 for the steps item.
TEST(ItemBarTest, OneCellPerDiamondItemButTheBottleWithOwnedCountsAndTheUsesOfARound) {
  Bar b(5, 2);
  std::vector<int> ids;
  for (auto* c : b.gm().itemsController->object().getComponentsInChildren<BoardConsumeItem>(true)) {
    ids.push_back(c->consumeItem_->id());
    EXPECT_EQ(c->consumeItem_->shopType, ShopType::Diamond);
    EXPECT_EQ(c->consumeItem_->count, 2);
    EXPECT_EQ(c->consumeItem_->currentNumber, c->consumeItem_->useNumber);
    EXPECT_FALSE(c->isLock);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 4, 5, 9, 10, 11, 12, 13}));
  EXPECT_EQ(b.cell(kSteps)->consumeItem_->currentNumber, 3);
  EXPECT_EQ(b.cell(kPlainCap)->itemImg_->transform().localScale().x, 0.63f);
}

TEST(ItemBarTest, TheClickAsADecisionTable) {
  // `before` may be null and is then skipped; `expect` is called for every case and must be set.
  struct Case {
    const char* name;
    int item;
    int playerRound = 5;
    int owned = 2;
    std::function<void(Bar&)> before;
    std::function<void(Bar&)> expect;
  };
  const std::vector<Case> cases = {
      {"locked before round 2", kAlien, 1, 2, nullptr,
       [](Bar& b) {
         EXPECT_EQ(b.toast(), "第2关后开放");
         EXPECT_FALSE(b.gm().useItem);
       }},
      {"touch off", kAlien, 5, 2, [](Bar& b) { b.gm().touchEnable = false; },
       [](Bar& b) {
         // Silence matters as much as not arming: with touch off the click must not even play a
         // sound.
         EXPECT_FALSE(b.gm().useItem);
         EXPECT_TRUE(engine::AudioLog::clips().empty());
       }},
      {"a special item arms and lifts the free caps", kAlien, 5, 2, nullptr,
       [](Bar& b) {
         EXPECT_TRUE(b.gm().useItem);
         EXPECT_EQ(b.gm().currentConsumeItem, b.cell(kAlien)->consumeItem_);
         EXPECT_TRUE(b.gm().useItemController->closeButton_->object().activeSelf());
         EXPECT_TRUE(b.lifted(b.h.at(3, 8)));
         EXPECT_FALSE(b.lifted(b.h.at(2, 9))) << "a cell with an item stays under the mask";
       }},
      {"the armed item's cell disarms", kAlien, 5, 2, [](Bar& b) { b.cell(kAlien)->useItemClick(); },
       [](Bar& b) {
         // `before` has already clicked this cell once, so the click under test is the second one
         // and must undo all that the first did.
         EXPECT_FALSE(b.gm().useItem);
         EXPECT_EQ(b.gm().currentConsumeItem, nullptr);
         EXPECT_FALSE(b.lifted(b.h.at(3, 8)));
         EXPECT_FALSE(b.gm().useItemController->closeButton_->object().activeSelf());
       }},
      {"uses spent end the click, even with none owned", kAlien, 5, 0,
       [](Bar& b) { b.cell(kAlien)->consumeItem_->currentNumber = 0; },
       [](Bar& b) {
         // Both reasons to refuse hold here, no uses left and none owned. The toast without a shop
         // request shows that the uses are checked first.
         EXPECT_EQ(b.toast(), "次数已使用完!");
         EXPECT_EQ(b.opened("BoardShop"), 0);
         EXPECT_FALSE(b.gm().useItem);
       }},
      {"none owned with uses left opens the shop", kAlien, 5, 0, nullptr,
       [](Bar& b) {
         EXPECT_EQ(b.opened("BoardShop"), 1);
         EXPECT_FALSE(b.gm().useItem);
       }},
      {"a colour item opens the colour board", kPaint, 5, 2, nullptr,
       [](Bar& b) {
         // The ASSERT leaves only this lambda; the loop over the cases goes on.
         ASSERT_NE(b.gm().boardColorSelect_.get(), nullptr);
         EXPECT_FALSE(b.gm().useItem) << "armed only by a colour row";
       }},
      {"the steps item below 30 steps asks the server", kSteps, 5, 2,
       [](Bar& b) { b.gm().saveData->currentSteps = 29; }, [](Bar& b) { EXPECT_TRUE(b.cell(kSteps)->useItemDoing); }},
      {"the steps item at 30 steps is full", kSteps, 5, 2, [](Bar& b) { b.gm().saveData->currentSteps = 30; },
       [](Bar& b) {
         // Together with the case at 29 steps this pins the limit: 29 still sends the request, 30
         // gives the toast and sends nothing.
         EXPECT_EQ(b.toast(), "步骤已满");
         EXPECT_FALSE(b.cell(kSteps)->useItemDoing);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board for every case keeps an armed item or a spent use from leaking into the next
    // one.
    Bar b(c.playerRound, c.owned);
    // The ice gives the arming case an occupied cell, 2,9, to hold against the free cell 3,8. It
    // is placed before `before` runs, so a case that arms there already sees it.
    b.gm().createRoundItem(RoundItemType::RoundItemIce, {2, 9});
    if (c.before) c.before(b);
    BoardConsumeItem* cell = b.cell(c.item);
    ASSERT_NE(cell, nullptr);
    cell->useItemClick();
    c.expect(b);
  }
}

TEST(ItemBarTest, TheColourBoardOffersThePresentColoursAnd205AndBlackForTheOpener) {
  Bar b(5, 2, {{100, 1.f}, {102, 1.f}, {104, 1.f}});
  // Clicks the item, reads the rows' colour values in order, then closes the mask and plays one
  // step, so that the next call starts without a colour board.
  auto rowsOf = [&](int item) {
    b.cell(item)->useItemClick();
    BoardColorSelect* board = b.gm().boardColorSelect_.get();
    std::vector<int> values;
    for (auto* r : board->object().getComponentsInChildren<BoardColorSelectItem>(true))
      values.push_back(r->consumeItemColor_->effectValue);
    b.gm().useItemController->closeMask();
    b.h.steps(1);
    return values;
  };
  EXPECT_EQ(rowsOf(kPaint), (std::vector<int>{100, 102, 104, 205}));
  EXPECT_EQ(rowsOf(kPlainCap), (std::vector<int>{100, 102, 104, 205}));
  // The opener's list is the common one with 200 added at the end; the paint and plain-cap items
  // must not offer it.
  EXPECT_EQ(rowsOf(kOpener), (std::vector<int>{100, 102, 104, 205, 200}));
  EXPECT_EQ(b.gm().boardColorSelect_.get(), nullptr);
}

// Follows the armed state through the colour board: a row arms, the same row disarms, and closing
// the board while another row is armed must disarm as well.
TEST(ItemBarTest, AColourRowArmsTheItemAndTheSameRowDisarmsIt) {
  Bar b;
  b.cell(kPaint)->useItemClick();
  BoardColorSelect* board = b.gm().boardColorSelect_.get();
  ASSERT_NE(board, nullptr);
  auto rows = board->object().getComponentsInChildren<BoardColorSelectItem>(true);
  ASSERT_FALSE(rows.empty());
  rows[0]->useItemClick();
  EXPECT_TRUE(b.gm().useItem);
  EXPECT_EQ(b.gm().currentConsumeItemColor, rows[0]->consumeItemColor_);
  EXPECT_FALSE(board->blackButton_->object().activeSelf());
  EXPECT_TRUE(b.lifted(b.h.at(3, 8)));
  // The row's selection mark is redrawn by the update, so it is read only after a step; the armed
  // state itself changes within the click.
  b.h.steps(1);
  EXPECT_TRUE(rows[0]->selectImg_->object().activeSelf());
  rows[0]->useItemClick();
  EXPECT_FALSE(b.gm().useItem);
  EXPECT_EQ(b.gm().currentConsumeItem, nullptr);
  EXPECT_TRUE(board->blackButton_->object().activeSelf());
  // The board's close restores the board.
  rows[1]->useItemClick();
  // Row 1 is armed at this point, so the close has to drop the item, put the lifted caps back and
  // remove the colour board.
  board->closeButton_->press();
  b.h.steps(1);
  EXPECT_FALSE(b.gm().useItem);
  EXPECT_FALSE(b.lifted(b.h.at(3, 8)));
  EXPECT_EQ(b.gm().boardColorSelect_.get(), nullptr);
}

// The three blocks differ in what stops the tap: a lock refuses it but keeps the item armed, ice
// lets it through, and a missing colour refuses it and disarms.
TEST(ItemBarTest, ArmedTapsOnALockedCellAndWithoutAColour) {
  {
    Bar b;
    b.gm().createRoundItem(RoundItemType::RoundItemLock, {3, 8});
    b.cell(kAlien)->useItemClick();
    b.h.at(3, 8)->selectClick();
    EXPECT_EQ(engine::AudioLog::clips().back(), "Audio/wrong");
    EXPECT_TRUE(b.gm().useItem) << "the item stays armed";
    EXPECT_FALSE(b.h.at(3, 8)->useItemDoing);
  }
  {
    Bar b;
    b.gm().createRoundItem(RoundItemType::RoundItemIce, {3, 8});
    b.cell(kAlien)->useItemClick();
    b.h.at(3, 8)->selectClick();
    EXPECT_TRUE(b.h.at(3, 8)->useItemDoing) << "ice does not lock: the item goes to the server";
  }
  {
    Bar b;
    // Armed by hand, because a click on the paint cell only opens the colour board and a row would
    // set the colour. This is the way to reach a colour item that is armed without one.
    b.gm().useItem = true;
    b.gm().currentConsumeItem = b.cell(kPaint)->consumeItem_;
    b.h.at(3, 8)->selectClick();
    EXPECT_EQ(engine::AudioLog::clips().back(), "Audio/wrong");
    EXPECT_FALSE(b.gm().useItem) << "no colour chosen: disarmed";
    EXPECT_FALSE(b.h.at(3, 8)->useItemDoing);
  }
}

// The numbers are changed on the item itself and nobody tells the cell, so the new text and alpha
// must come from its own update in the next step.
TEST(ItemBarTest, TheCellRedrawsItsCountAndFadesWhenNoneIsLeft) {
  Bar b(5, 1);
  BoardConsumeItem* cell = b.cell(kAlien);
  EXPECT_EQ(cell->countTxt_->text(), "1");
  EXPECT_EQ(cell->itemImg_->color().a, 1.f);
  cell->consumeItem_->count = 0;
  b.h.steps(1);
  EXPECT_EQ(cell->countTxt_->text(), "0");
  EXPECT_EQ(cell->itemImg_->color().a, 0.5f);
  cell->consumeItem_->count = 4;
  // Four are owned but no use is left. The picture stays at half alpha, so either number at zero
  // is enough to fade it.
  cell->consumeItem_->currentNumber = 0;
  b.h.steps(1);
  EXPECT_EQ(cell->itemImg_->color().a, 0.5f);
}
