// The built-in tables, read as the client reads them: every reward list, price,
// shop offer, output group, star milestone, achievement and round names only
// items, borders and groups that some table defines, and every item, border,
// badge and currency a reward shows has its picture. A failure names the table,
// the row and what it names.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/net/ServerEnums.h"
#include "app/records/Achievements.h"
#include "app/records/ClassicRound.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "app/records/ItemGroup.h"
#include "app/records/RoundChapters.h"
#include "app/records/ShopRecords.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "framework/data/NSEntityFactory.h"
#include "tests/support/GameServices.h"

namespace {

// Collects the ids the tables define before each test, so that the tests can check references by
// lookup. The tests mostly use non-fatal expectations, so one run lists every broken row they meet
// instead of stopping at the first.
class RewardTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource folder must be set before the tables are read below, as they come from it.
    engine::Paths::setResourceDir(std::string(GAME_BINARY_DIR) + "/assets");
    testsupport::resetGameServices();
    // The maps keep the picture number beside the id; should an id occur twice, the later row's
    // picture is kept.
    for (const auto& r : NSEntityFactory::createBySource<ConsumeItem>()) items_[r->id()] = r->resId;
    for (const auto& r : NSEntityFactory::createBySource<Border>()) borders_[r->id()] = r->resId;
    for (const auto& r : NSEntityFactory::createBySource<Badge>()) badges_[r->id()] = r->resId;
    for (const auto& r : NSEntityFactory::createBySource<ItemGroup>()) groups_.insert(r->id());
    // Collects itemLevelId rather than the row's own id, because rounds refer to output by level
    // and several rows may share one.
    for (const auto& r : NSEntityFactory::createBySource<OutputGroup>()) outputLevels_.insert(r->itemLevelId);
  }
  void TearDown() override {
    testsupport::resetGameServices();
    engine::Paths::reset();
  }

  // Why a reward of this class type and id names nothing, or empty when it names a defined thing.
  std::string unknown(ClassType type, int id) const {
    // Currencies have no defining row, so their id is not looked at. Items and borders are looked
    // up apart, so item 5 says nothing about border 5. The returned words complete a failure
    // message: with no item 42, "item 42" is followed by "which no table defines". Another class
    // type is reported as unknown until it gets a case here.
    switch (type) {
      case ClassType::Money:
      case ClassType::Diamond:
      case ClassType::Energy: return {};
      case ClassType::ItemType: return items_.count(id) ? std::string() : "item " + std::to_string(id);
      case ClassType::Border: return borders_.count(id) ? std::string() : "border " + std::to_string(id);
      default: return "class type " + std::to_string(static_cast<int>(type));
    }
  }
  static bool hasPicture(const std::string& path) {
    auto sprite = engine::Resources::shared().loadSprite(path);
    // A sprite alone proves nothing, since its texture may be a fallback; only a texture without
    // that mark counts as the picture.
    return sprite && sprite->texture && !sprite->texture->fallback;
  }

  std::map<int, int> items_, borders_, badges_;  // id → picture number
  // groups_ holds ItemGroup row ids, outputLevels_ holds level numbers; the two are not
  // interchangeable.
  std::set<int> groups_, outputLevels_;
};

// The other tests loop over rows, and a loop over an empty table would pass without checking
// anything.
TEST_F(RewardTablesTest, TheTablesAreThere) {
  EXPECT_FALSE(items_.empty());
  EXPECT_FALSE(borders_.empty());
  EXPECT_FALSE(badges_.empty());
  EXPECT_FALSE(groups_.empty());
}

TEST_F(RewardTablesTest, EveryRewardListNamesDefinedThings) {
  for (const auto& g : NSEntityFactory::createBySource<ItemGroup>()) {
    const auto& places = g->groupItems();
    EXPECT_FALSE(places.empty()) << "ItemGroup " << g->id() << " holds no reward";
    for (size_t i = 0; i < places.size(); ++i) {
      const auto& item = places[i];
      // A malformed entry is a null pointer, so it is reported and skipped before the lines below
      // dereference it; the remaining entries are still checked. The message counts from 1, so i =
      // 0 is shown as entry 1.
      if (!item) {
        ADD_FAILURE() << "ItemGroup " << g->id() << ": entry " << i + 1 << " of \"" << g->contexts << "\" is malformed";
        continue;
      }
      const std::string what = unknown(item->classType, item->itemId);
      EXPECT_TRUE(what.empty()) << "ItemGroup " << g->id() << " names " << what << ", which no table defines";
      EXPECT_GT(item->itemNumber, 0) << "ItemGroup " << g->id() << ": entry " << i + 1 << " gives nothing";
    }
  }
}

TEST_F(RewardTablesTest, PricesOffersAndOutputsNameDefinedThings) {
  // Narrower than what unknown() accepts: Energy may be given as a reward, but a price in it
  // fails.
  auto currency = [](ClassType t) { return t == ClassType::Money || t == ClassType::Diamond; };
  for (const auto& p : NSEntityFactory::createBySource<ConsumeItemPrice>()) {
    EXPECT_TRUE(items_.count(p->consumeItemId))
        << "ConsumeItemPrice " << p->id() << " names item " << p->consumeItemId << ", which no table defines";
    EXPECT_TRUE(currency(p->classType)) << "ConsumeItemPrice " << p->id() << " is paid in class type "
                                        << static_cast<int>(p->classType);
  }
  for (const auto& s : NSEntityFactory::createBySource<ShopActivity>()) {
    EXPECT_TRUE(items_.count(s->consumeItemId))
        << "ShopActivity " << s->id() << " names item " << s->consumeItemId << ", which no table defines";
    EXPECT_TRUE(currency(s->classType)) << "ShopActivity " << s->id() << " is paid in class type "
                                        << static_cast<int>(s->classType);
  }
  // An output can give currency, an item or a border, so it goes through unknown() instead of the
  // plain item lookup used for prices and offers.
  for (const auto& o : NSEntityFactory::createBySource<OutputGroup>()) {
    const std::string what = unknown(o->classType, o->itemId);
    EXPECT_TRUE(what.empty()) << "OutputGroup " << o->id() << " names " << what << ", which no table defines";
  }
  for (const auto& i : NSEntityFactory::createBySource<ConsumeItem>())
    EXPECT_TRUE(currency(i->classType)) << "ConsumeItem " << i->id() << " is paid in class type "
                                        << static_cast<int>(i->classType);
}

// Only the existence of the reward list is checked here; the contents of each list are covered by
// EveryRewardListNamesDefinedThings.
TEST_F(RewardTablesTest, MilestonesAchievementsAndRoundsNameDefinedGroups) {
  for (const auto& s : NSEntityFactory::createBySource<RoundStar>())
    EXPECT_TRUE(groups_.count(s->itemGroupId))
        << "RoundStar " << s->id() << " names reward list " << s->itemGroupId << ", which ItemGroup lacks";
  for (const auto& a : NSEntityFactory::createBySource<Achievements>())
    EXPECT_TRUE(groups_.count(a->itemGroupId))
        << "Achievements " << a->id() << " names reward list " << a->itemGroupId << ", which ItemGroup lacks";
  int rounds = 0;
  for (const auto& chapter : NSEntityFactory::createBySource<ClassicRoundBig>()) {
    // Each chapter row names the table that holds its rounds, so the path is built per chapter and
    // a wrong roundPath shows up as a chapter without rounds.
    const auto rows = NSEntityFactory::createBySource<ClassicRound>("Data/Tables/" + chapter->roundPath);
    EXPECT_FALSE(rows.empty()) << "chapter " << chapter->id() << ": " << chapter->roundPath << " holds no round";
    for (const auto& r : rows) {
      ++rounds;
      // Level 0 passes without a lookup, so a round may name no output level; any other number
      // must occur as an itemLevelId in OutputGroup.
      const int level = r->outputGroupitemLevelId;
      EXPECT_TRUE(level == 0 || outputLevels_.count(level))
          << chapter->roundPath << " round " << r->id() << " names output level " << level
          << ", which OutputGroup lacks";
    }
  }
  // Guards against a passing run over too little data: the chapters together must hold at least
  // 1001 rounds.
  EXPECT_GT(rounds, 1000);
}

TEST_F(RewardTablesTest, EveryRewardShownHasItsPicture) {
  // Pictures are named by the picture number, not the id: an item with id 5 and resId 12 needs
  // Images/ConsumeItem/ConsumeItem12.
  for (const auto& [id, res] : items_)
    EXPECT_TRUE(hasPicture("Images/ConsumeItem/ConsumeItem" + std::to_string(res)))
        << "ConsumeItem " << id << ": no picture " << res;
  for (const auto& [id, res] : borders_)
    EXPECT_TRUE(hasPicture("Images/Border/Border" + std::to_string(res))) << "Border " << id << ": no picture " << res;
  for (const auto& [id, res] : badges_)
    EXPECT_TRUE(hasPicture("Images/Badge/Badge" + std::to_string(res))) << "Badge " << id << ": no picture " << res;
  // Currencies have no row with a picture number, so the numeric value of the enum names the file;
  // renumbering ClassType would change which pictures are needed.
  for (ClassType t : {ClassType::Money, ClassType::Diamond, ClassType::Energy})
    EXPECT_TRUE(hasPicture("Images/Currency/Currency" + std::to_string(static_cast<int>(t))))
        << "no currency picture for class type " << static_cast<int>(t);
}

}  // namespace
