// The bag: only owned consumables, in table order whatever order the server
// sent them in, their counts and picture scales, the lobby's bag button, and a
// use button that only sounds.
#include <gtest/gtest.h>

#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/records/ConsumeItems.h"
#include "engine/audio/AudioOutput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "lobby/bag/BoardBag.h"
#include "tests/rounds/support/RoundsTestSupport.h"
#include "tests/support/ListScrolling.h"

namespace roundstest {
namespace {

class BagTest : public RoundsTest {
 protected:
  // Writes straight into the player's item map under the item's key, so a second call for the same
  // id replaces the count instead of adding to it.
  void own(PlayerData& p, int itemId, int number) {
    auto item = std::make_shared<Item>();
    item->itemId = itemId;
    item->classType = ClassType::ItemType;
    item->itemNumber = number;
    p.serverItems[PlayerData::itemKey(itemId)] = item;
  }
  std::vector<BoardBagItem*> entries() const {
    // With no bag open the list is empty, so a size check fails cleanly instead of following a
    // null board.
    BoardBag* bag = board<BoardBag>();
    return bag ? bag->object().getComponentsInChildren<BoardBagItem>(true) : std::vector<BoardBagItem*>{};
  }
};

TEST_F(BagTest, OnlyOwnedItemsInTableOrder) {
  const auto rows = NSEntityFactory::createBySource<ConsumeItem>();
  auto ids = [](const std::vector<std::shared_ptr<ConsumeItem>>& owned) {
    std::vector<int> out;
    for (const auto& r : owned) out.push_back(r->id());
    return out;
  };
  EXPECT_TRUE(BoardBag::ownedRows(rows, nullptr).empty()) << "no player data yet";
  PlayerData p;
  EXPECT_TRUE(BoardBag::ownedRows(rows, &p).empty()) << "no items";
  // Sent in another order than the table's; item 3 at 0 is not owned.
  own(p, 9, 2);
  // An entry with number 0 is present in the map, which shows that ownership depends on the count
  // and not on the key being there.
  own(p, 3, 0);
  own(p, 2, 4);
  own(p, 5, 1);
  EXPECT_EQ(ids(BoardBag::ownedRows(rows, &p)), (std::vector<int>{2, 5, 9}));
  for (const auto& r : rows) {
    // Rows left out of the result are written as well: item 3 and those never sent must read 0, so
    // no row keeps a count from an earlier call.
    const int expected = r->id() == 9 ? 2 : r->id() == 2 ? 4 : r->id() == 5 ? 1 : 0;
    EXPECT_EQ(r->count, expected) << "the count is written on the shared row " << r->id();
  }
}

TEST_F(BagTest, TheLobbyButtonOpensTheBagWithCountsPicturesAndASoundOnlyUseButton) {
  auto p = player(3);
  // The items go in before the lobby and bag open, again out of table order, and the entries must
  // still come out as 2, 5, 9.
  own(*p, 9, 2);  // a Cap
  own(*p, 2, 4);  // an energy bottle
  own(*p, 5, 1);
  openLobby();
  BtnBag* button = gm_->canvas()->object().getComponentInChildren<BtnBag>(true);
  ASSERT_NE(button, nullptr) << "the lobby has the bag button";
  button->button->onClick.invoke();
  frame();
  const auto shown = entries();
  ASSERT_EQ(shown.size(), 3u);
  struct Case {
    int id;
    const char* count;
    float scale;
  };
  // The picture scale depends on the item: 0.6 for the bottle, 0.63 for the cap, and full size for
  // item 5.
  const Case cases[] = {{2, "4", 0.6f}, {5, "1", 1.f}, {9, "2", 0.63f}};
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(cases[i].id);
    EXPECT_EQ(shown[i]->consumeItem_->id(), cases[i].id);
    EXPECT_EQ(shown[i]->countTxt_->text(), cases[i].count);
    EXPECT_FLOAT_EQ(shown[i]->itemImg_->transform().localScale().x, cases[i].scale);
    EXPECT_FALSE(shown[i]->selectImg_->object().activeSelf());
  }
  // Cleared after the bag has opened, so a sound from the opening tap cannot be taken for the use
  // button's.
  engine::AudioLog::clear();
  const size_t requests = requests_.size();
  shown[0]->useItemButton_->onClick.invoke();
  frame();
  EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/tap_button"});
  EXPECT_EQ(requests_.size(), requests) << "using from the bag sends nothing";
  EXPECT_EQ(shown[0]->consumeItem_->count, 4);
}

// Every consumable owned: more rows of entries than the bag shows. The last row is reached by
// dragging and by the wheel, its use button takes a tap, and each picture keeps inside its tile.
TEST_F(BagTest, AFullBagScrollsToItsLastEntriesWhoseButtonsTakeATapAndPicturesKeepInTheirTiles) {
  auto p = player(3);
  const auto rows = NSEntityFactory::createBySource<ConsumeItem>();
  // One of each row, so the number of entries must equal the number of table rows.
  for (const auto& r : rows) own(*p, r->id(), 1);
  gm_->canvas()->showScale<BoardBag>();
  frame();
  const auto shown = entries();
  ASSERT_EQ(shown.size(), rows.size());
  ASSERT_GT(shown.size(), 12u) << "more than the three rows the bag shows at once";
  // The scroll view is found upwards from the entries' container, since it is an ancestor of it.
  auto* list = board<BoardBag>()->context_->getComponentInParent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  engine::Button* last = shown.back()->useItemButton_.get();
  // Guards the scrolling checks below: if the last entry were visible from the start, they would
  // pass without any movement.
  EXPECT_FALSE(testsupport::shownWhole(*list, *last)) << "the last entry lies below the view at first";

  using testsupport::Means;
  using testsupport::Toward;
  for (Means means : {Means::Drag, Means::Wheel}) {
    SCOPED_TRACE(means == Means::Drag ? "drag" : "wheel");
    ASSERT_TRUE(testsupport::scrollList(*list, means, Toward::End, [&] { frame(); }));
    EXPECT_TRUE(testsupport::shownWhole(*list, *last));
    // Returning to the top lets the wheel start from the same place as the drag, so each has to
    // cover the whole distance itself.
    ASSERT_TRUE(testsupport::scrollList(*list, means, Toward::Top, [&] { frame(); }));
    EXPECT_TRUE(testsupport::shownWhole(*list, *shown.front()->useItemButton_));
  }
  // The loop ends at the top, so the last button must be brought back into view before it can be
  // tapped.
  ASSERT_TRUE(testsupport::scrollList(*list, Means::Drag, Toward::End, [&] { frame(); }));
  engine::AudioLog::clear();
  // A click at a screen position, unlike invoking onClick directly, has to find the button through
  // the event system, so something covering it would make this fail.
  engine::EventSystem::shared().click(testsupport::screenCentre(*last));
  EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/tap_button"});

  for (BoardBagItem* e : shown) {
    SCOPED_TRACE(e->consumeItem_->id());
    const engine::Rect tile = testsupport::screenBox(*e->backgroundImg_);
    const engine::Rect picture = testsupport::screenBox(*e->itemImg_);
    // The comparisons are strict, so a picture touching its tile's edge fails. Both boxes are
    // taken at the same scroll position, so entries outside the view can be compared too.
    EXPECT_GT(picture.xMin(), tile.xMin());
    EXPECT_LT(picture.xMax(), tile.xMax());
    EXPECT_GT(picture.yMin(), tile.yMin());
    EXPECT_LT(picture.yMax(), tile.yMax());
  }
}

}  // namespace
}  // namespace roundstest
