// The application's table records, enumerations and the sample data set.
#include <gtest/gtest.h>

#include "app/records/Achievements.h"
#include "app/records/BoardEnums.h"
#include "app/records/ClassicRound.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "app/records/ItemGroup.h"
#include "app/records/RecordEnums.h"
#include "app/records/RoundChapters.h"
#include "app/records/ShopRecords.h"
#include "app/records/SingleRound.h"
#include "app/records/TextRecords.h"
#include "app/ShellLanguage.h"
#include "framework/data/NSEntityFactory.h"
#include "ShellTestSupport.h"

namespace {

// Every enumerator's name reads back to its number and the other way round.
template <class E>
void expectRoundTrips(std::initializer_list<std::pair<const char*, int>> expected) {
  // The size check catches an enumerator that the expected list leaves out, which the loop alone
  // would pass over. As an ASSERT in a helper it returns from this function only, so the calling
  // test still goes on to its next enumeration.
  const NSEnumInfo& info = NSEnumOf<E>();
  ASSERT_EQ(info.entries().size(), expected.size()) << info.name();
  for (auto [name, value] : expected) {
    EXPECT_EQ(NSEnumName(static_cast<E>(value)), name) << info.name();
    EXPECT_EQ(static_cast<int>(NSEnumParse<E>(name)), value) << info.name() << "." << name;
    // Parsing also takes the number written as text, so for ItemType both "Gun" and "300" must
    // give 300.
    EXPECT_EQ(static_cast<int>(NSEnumParse<E>(std::to_string(value))), value) << info.name();
  }
}

// Each call lists the complete set of names and numbers of one enumeration. Adding, renaming or
// renumbering an enumerator therefore needs the same change here, or the size or value checks
// fail.
TEST(RecordEnums, NamesAndNumbersRoundTrip) {
  expectRoundTrips<ClassType>(
      {{"None", 0}, {"Money", 1}, {"Diamond", 5}, {"Energy", 6}, {"ItemType", 22}, {"Border", 23}});
  expectRoundTrips<ItemType>({{"None", 0},
                              {"Steps", 1},
                              {"EnergyBottle", 4},
                              {"Cap", 5},
                              {"Gun", 300},
                              {"Alien", 301},
                              {"Rocket", 302},
                              {"Atomic", 303},
                              {"Paint", 304},
                              {"Bomb", 305},
                              {"Opener", 306}});
  expectRoundTrips<ShopType>({{"Money", 1}, {"Diamond", 2}});
  expectRoundTrips<MailState>({{"New", 0}, {"Read", 1}, {"Reward", 2}});
  // Names are compared letter for letter, so these spellings have to stay equal to the registered
  // ones. Changing one on this side alone breaks both the name lookup and the parse.
  expectRoundTrips<MailType>({{"System", 0}, {"Personal", 1}, {"Soicety", 2}, {"SoicityInvite", 3}});
  expectRoundTrips<RoundState>({{"NotPass", 0}, {"PassedNotCollect", 1}, {"Collected", 2}});
  expectRoundTrips<RoundStarState>({{"NotPass", 0}, {"PassedNotCollect", 1}, {"Collected", 2}});
  expectRoundTrips<SendArcadeState>({{"No", 0}, {"OK", 1}});
  expectRoundTrips<SoundState>({{"On", 0}, {"Off", 1}});
  expectRoundTrips<BorderLockState>({{"Locked", 0}, {"OK", 1}});
  expectRoundTrips<OpenState>({{"Close", 0}, {"Opened", 1}});
  expectRoundTrips<ChallengeRoundOpenType>(
      {{"Close", 0}, {"Classic", 1}, {"Survival", 2}, {"Arcade", 3}, {"AllOpen", 4}});
  expectRoundTrips<SingleRoundType>(
      {{"Undefined", 0}, {"Classic", 1}, {"Survival", 2}, {"Arcade", 3}, {"Memory", 4}, {"Puzzle", 5}});
  expectRoundTrips<SingleGameMode>({{"Undefined", 0}, {"Activity", 1}, {"Single", 2}});
  expectRoundTrips<SingleRoundDifficulty>({{"Undefined", 0}, {"Easy", 1}, {"Medium", 2}, {"Hard", 3}, {"Mad", 4}});
  expectRoundTrips<SellState>({{"No", 0}, {"Sold", 1}});
  expectRoundTrips<BindingType>({{"Unkown", 0}, {"GameCenter", 1}, {"UserPassword", 2}});
  expectRoundTrips<ServerListState>({{"Normal", 1}, {"Full", 2}, {"Maintaining", 3}, {"UpdateToNew", 4}});
  expectRoundTrips<ConnectType>({{"ASync", 0}, {"Sync", 1}, {"Cpp", 2}, {"Http", 3}});
  expectRoundTrips<SpecialMode>({{"None", 0},
                                 {"RandomCreateRoundItemLock", 1},
                                 {"RandomCreateRoundItemLockCap", 2},
                                 {"RandomRuningRoundItemLock", 3},
                                 {"RandomRuningRoundItemLockCap", 4},
                                 {"RandomCreateHackerCap", 5}});
}

// Compares each value with its position, so the 37 entries must be registered in numeric order
// from 0 to 36 without a gap or a duplicate.
TEST(RecordEnums, RoundTypeHasThirtySevenKindsNumberedInOrder) {
  const auto& entries = NSEnumOf<RoundType>().entries();
  ASSERT_EQ(entries.size(), 37u);
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].value, static_cast<int>(i)) << entries[i].name;
  EXPECT_EQ(NSEnumName(RoundType::RandomFourAtomic), "RandomFourAtomic");
  EXPECT_EQ(NSEnumParse<CapType>("Bomb"), CapType::Bomb);
  // The cast starts from the bare number, so this pins "FourAtomic" to 212 and fails if the
  // enumerator is renumbered.
  EXPECT_EQ(NSEnumName(static_cast<CapType>(212)), "FourAtomic");
}

// Sets nothing but roundType on a fresh record for each registered kind and compares the three
// predicates with a table of plain numbers. Because the table does not use the enumerator names,
// moving a kind to another number shows up here.
TEST(ClassicRound, RoundKindPredicatesOverEveryRoundType) {
  struct Expect {
    bool specified, randomTop, randomGrey;
  };
  auto expected = [](int v) {
    Expect e{};
    // The three sets are nested: the kinds with randomGrey lie within randomTop, and those within
    // specified. Kind 20 has all three flags, 27 has specified and randomTop, 14 and 33 have
    // specified only, and 28 has none.
    e.specified = v == 1 || v == 6 || v == 10 || (v >= 14 && v <= 27) || (v >= 33 && v <= 36);
    e.randomTop = (v >= 20 && v <= 27) || (v >= 34 && v <= 36);
    e.randomGrey = v == 20 || v == 23;
    return e;
  };
  for (const auto& entry : NSEnumOf<RoundType>().entries()) {
    ClassicRound r;
    r.roundType = static_cast<RoundType>(entry.value);
    const Expect e = expected(entry.value);
    EXPECT_EQ(r.isSpecifiedCapTarget(), e.specified) << entry.name;
    EXPECT_EQ(r.isRandomTopSpecifiedCapTarget(), e.randomTop) << entry.name;
    EXPECT_EQ(r.isRandomGrey(), e.randomGrey) << entry.name;
  }
  // Kind 35 is checked again against literal results, so this part does not depend on the ranges
  // in the lambda.
  ClassicRound r35;
  r35.roundType = static_cast<RoundType>(35);
  EXPECT_TRUE(r35.isSpecifiedCapTarget());
  EXPECT_TRUE(r35.isRandomTopSpecifiedCapTarget());
  EXPECT_FALSE(r35.isRandomGrey());
}

// Semicolons separate places and commas the three numbers of a place. A place that cannot be read
// stays in the list as a null pointer instead of being dropped, so the positions of the others do
// not shift.
TEST(ItemGroup, ParsesContextsIntoPlaces) {
  struct Case {
    const char* contexts;
    // classType, itemId, itemNumber per place; classType -1 marks an empty place.
    std::vector<std::array<int, 3>> places;
  };
  // Empty text gives no place, and one trailing semicolon adds none, yet ";" alone gives a single
  // empty place. In "1,0,500;;5,0,1" the gap between the semicolons is kept, which makes three
  // places with a null in the middle. A place is also empty when it has two or four numbers, holds
  // letters, or has a number too large for an int, such as 99999999999.
  const Case cases[] = {
      {"", {}},
      {"5,0,10", {{5, 0, 10}}},
      {"22,301,2;1,0,500;", {{22, 301, 2}, {1, 0, 500}}},
      {"22,301,2;bad", {{22, 301, 2}, {-1, 0, 0}}},
      {"22,abc,2;6,0,5", {{-1, 0, 0}, {6, 0, 5}}},
      {"1,0;1,0,5,7", {{-1, 0, 0}, {-1, 0, 0}}},
      {"1,0,500;;5,0,1", {{1, 0, 500}, {-1, 0, 0}, {5, 0, 1}}},
      {"1,0,99999999999", {{-1, 0, 0}}},
      {"-1,2,3", {{-1, 2, 3}}},
      {";", {{-1, 0, 0}}},
  };
  for (const Case& c : cases) {
    ItemGroup g;
    g.contexts = c.contexts;
    const auto& items = g.groupItems();
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(items.size(), c.places.size()) << c.contexts;
    for (size_t i = 0; i < items.size(); ++i) {
      const auto& p = c.places[i];
      // "-1,2,3" is a well-formed entry whose class type happens to be -1.
      const bool empty = p[0] == -1 && std::string(c.contexts) != "-1,2,3";
      // In "22,301,2;bad" place 1 carries the -1 marker and must be null. The text "-1,2,3" is let
      // through to the field checks, where its class type -1, id 2 and number 3 are compared.
      if (empty) {
        EXPECT_EQ(items[i], nullptr) << c.contexts << " place " << i;
        continue;
      }
      // An ASSERT, since the lines below dereference the item.
      ASSERT_NE(items[i], nullptr) << c.contexts << " place " << i;
      EXPECT_EQ(static_cast<int>(items[i]->classType), p[0]) << c.contexts;
      EXPECT_EQ(items[i]->itemId, p[1]) << c.contexts;
      EXPECT_EQ(items[i]->itemNumber, p[2]) << c.contexts;
    }
  }
}

// Contrasts the accessors on a list whose first place is unreadable: the first item is taken by
// position, while the valid items skip the null places.
TEST(ItemGroup, FirstItemValidItemsAndText) {
  ItemGroup g;
  g.contexts = "bad;22,301,2";
  // The first place is "bad", so the result is null even though a readable item follows it.
  EXPECT_EQ(g.firstGroupItem(), nullptr);
  ASSERT_EQ(g.validGroupItems().size(), 1u);
  // The text form gives the class type by its enumerator name and puts the id first, whereas
  // contexts starts with the class type: "22,301,2" becomes id=301, type=ItemType, count=2.
  EXPECT_EQ(g.validGroupItems()[0]->ToString(), "[ItemGroupItem id=301, type=ItemType, count=2]");
  ItemGroup single;
  single.contexts = "5,0,10";
  ASSERT_NE(single.firstGroupItem(), nullptr);
  EXPECT_EQ(single.firstGroupItem()->classType, ClassType::Diamond);
  // A group whose contexts were never set has no places, and asking for its first item must give
  // null instead of reaching into an empty list.
  ItemGroup none;
  EXPECT_EQ(none.firstGroupItem(), nullptr);
}

// The language source is static and would outlive the test that set it, so TearDown puts null back
// to keep one test's choice from deciding the texts of the next.
class LanguageRecordsTest : public ::testing::Test {
 protected:
  void TearDown() override { ShellLanguage::setSource(nullptr); }
  void choose(int language) {
    // Captured by value because the source is called later, when the parameter of choose is gone.
    ShellLanguage::setSource([language] { return language; });
  }
};

// The records are filled once and then only read while the language changes, so the getters must
// pick the column at the time of the call and not when the text is set.
TEST_F(LanguageRecordsTest, TextsFollowTheChosenLanguage) {
  RuleMemo rule;
  rule.setName("记忆");
  rule.setMemo("记住棋子");
  rule.enName = "Memory";
  rule.enMemo = "Remember the caps";
  ClassicRound round;
  // The columns are the other way round from RuleMemo: here setMemo fills the plain text used for
  // English and cnMemo holds the Chinese one, while RuleMemo's setMemo fills the Chinese text.
  round.cnMemo = "中文";
  round.setMemo("Plain");
  Recharge recharge;
  recharge.setPriceMemo("6元");
  recharge.enPriceMemo = "6 yuan";

  choose(ShellLanguage::Chinese);
  EXPECT_EQ(rule.memo(), "记住棋子");
  EXPECT_EQ(round.memo(), "中文");
  EXPECT_EQ(recharge.priceMemo(), "6元");
  choose(ShellLanguage::English);
  EXPECT_EQ(rule.memo(), "Remember the caps");
  EXPECT_EQ(rule.name(), "Memory");
  EXPECT_EQ(round.memo(), "Plain");
  EXPECT_EQ(recharge.priceMemo(), "6 yuan");
  // Another language is neither: the Chinese column of RuleMemo, the memo column of a round.
  choose(42);
  EXPECT_EQ(rule.memo(), "记住棋子");
  EXPECT_EQ(round.memo(), "Plain");
}

// Access by property name follows the same rule as the getters: writing "name" fills the Chinese
// column, and reading "name" returns enName once English is chosen.
TEST_F(LanguageRecordsTest, SettingAPropertySetsTheColumn) {
  Achievements a;
  a.setValue("name", NSValue(std::string("新手")));
  a.enName = "Beginner";
  choose(ShellLanguage::Chinese);
  EXPECT_EQ(a.getValue<std::string>("name"), "新手");
  choose(ShellLanguage::English);
  EXPECT_EQ(a.getValue<std::string>("name"), "Beginner");
}

// The sample data set: every table the shell reads is built in and reads without complaint.
class SampleTablesTest : public shelltest::ShellTest {};

// Reads the tables from the build's resources that the fixture points to, then follows the chapter
// rows to the round tables they name and checks that both agree.
TEST_F(SampleTablesTest, EveryRecordTypeReadsFromTheBuiltInTables) {
  // The map's chapters and the two activity rows.
  EXPECT_GE(NSEntityFactory::createBySource<ClassicRoundBig>().size(), 4u);
  EXPECT_FALSE(NSEntityFactory::createBySource<RoundStar>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<ItemGroup>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<ConsumeItem>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<ConsumeItemColor>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<ConsumeItemPrice>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<ExchangeMoney>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<Recharge>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<Achievements>().empty());
  EXPECT_EQ(NSEntityFactory::createBySource<RuleMemo>().size(), 3u);
  EXPECT_FALSE(NSEntityFactory::createBySource<Border>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<Badge>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<ForbidName>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<Words>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<ShopActivity>().empty());
  EXPECT_FALSE(NSEntityFactory::createBySource<OutputGroup>().empty());
  // Looks up a single row by its id, 2, instead of reading the whole table.
  EXPECT_EQ(NSEntityFactory::create<Language>(2)->systemLanguage, 10);
  // PuzzleRoundBig is read with its source passed explicitly; the records above come from their
  // default sources.
  EXPECT_FALSE(NSEntityFactory::createBySource<PuzzleRoundBig>(PuzzleRoundBig::Source).empty());
  for (const auto& chapter : NSEntityFactory::createBySource<ClassicRoundBig>()) {
    // roundPath is relative to the tables folder, so the prefix has to be added before the read.
    auto rounds = NSEntityFactory::createBySource<ClassicRound>("Data/Tables/" + chapter->roundPath);
    // Both ends of a chapter belong to it, hence the + 1: a chapter from 1 to 10 needs 10 rows.
    EXPECT_EQ(static_cast<int>(rounds.size()), chapter->endRound - chapter->startRound + 1) << chapter->roundPath;
    // The count alone would accept rows with ids from another chapter. With both checks, and
    // provided the ids are distinct, the table fills the chapter's range without gaps.
    for (const auto& r : rounds) EXPECT_TRUE(chapter->holds(r->id())) << chapter->roundPath << " " << r->id();
  }
  for (const auto& chapter : NSEntityFactory::createBySource<PuzzleRoundBig>(PuzzleRoundBig::Source)) {
    // Puzzle rounds are SingleRound records and lie one folder deeper, under Single.
    auto rounds = NSEntityFactory::createBySource<SingleRound>("Data/Tables/Single/" + chapter->roundPath);
    EXPECT_EQ(static_cast<int>(rounds.size()), chapter->endRound - chapter->startRound + 1) << chapter->roundPath;
    for (const auto& r : rounds) EXPECT_TRUE(chapter->holds(r->id())) << chapter->roundPath << " " << r->id();
  }
  auto memory = NSEntityFactory::create<ClassicRoundBig>(ClassicRoundBig::ActivityMemoryId);
  for (const auto& r : NSEntityFactory::createBySource<ClassicRound>("Data/Tables/" + memory->roundPath))
    EXPECT_EQ(r->roundType, RoundType::ActivityMemory);
  // Every reward list of the sample set is well formed.
  for (const auto& g : NSEntityFactory::createBySource<ItemGroup>())
    EXPECT_EQ(g->validGroupItems().size(), g->groupItems().size()) << g->contexts;
  // The log is checked last so that it covers the reads above: a table that yields rows but logs a
  // warning or error on the way still fails.
  EXPECT_EQ(log_.count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);
}

}  // namespace
