// Look-ups by type and id through the cache, and the not-found failure.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "framework/data/NSEntityFactory.h"

namespace {

class Thing : public NSTableEnity {
  NS_CLASS(Thing, NSTableEnity)

 public:
  std::string name;
  static void describe(NSClassBuilder<Thing>& c) { c.field("name", &Thing::name, NSMark::TableCol); }
};

// Each test starts with three Thing records in file order: id 3, then id 5 twice.
class FactoryTest : public datatest::DataTest {
 protected:
  void SetUp() override {
    // The base comes first because encipher needs the cipher and key that it installs.
    DataTest::SetUp();
    putResource("Data/Tables/Thing", encipher("id\tname\nd\n3\tthree\n5\tfirst five\n5\tsecond five"));
  }
};

TEST_F(FactoryTest, FirstRecordWithTheIdWins) {
  EXPECT_EQ(NSEntityFactory::create<Thing>(5)->name, "first five");
  // The look-up by class info returns a base pointer, so the test has to cast it to reach name.
  EXPECT_EQ(std::static_pointer_cast<Thing>(NSEntityFactory::create(Thing::staticClassInfo(), 3))->name, "three");
  // Without an id, create gives the first record of the table, whatever its id is.
  EXPECT_EQ(NSEntityFactory::create<Thing>()->name, "three");
  // The three look-ups above share one parsed table, so the resource is read once.
  EXPECT_EQ(loads("Data/Tables/Thing"), 1);
}

TEST_F(FactoryTest, NotFoundMessages) {
  struct Case {
    // The expected text depends on how the table was chosen: by type alone, by source path or by
    // name.
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[] { NSEntityFactory::create<Thing>(9); }, "Thing->id :9"},
      {[] { NSEntityFactory::create(Thing::staticClassInfo(), 9); }, "Thing->id :9"},
      {[] { NSEntityFactory::create<Thing>(9, "Data/Tables/Thing"); }, "id :9, source:Data/Tables/Thing"},
      {[] { NSEntityFactory::createByName<Thing>(9, "Thing"); }, "id :9, name:Thing"},
  };
  // The message is compared as well as the type, hence a try block in place of EXPECT_THROW. A
  // call that returns normally is reported by ADD_FAILURE.
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.message;
    } catch (const CCNotfoundException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The table stays cached.
  EXPECT_EQ(loads("Data/Tables/Thing"), 1);
}

TEST_F(FactoryTest, ConfigSourceSharesOneParse) {
  // The row has id 0, so 0 has to work as an ordinary id in the look-up below.
  putResource("Data/Config/NSGameConfig",
              encipher("id\tchannelId\tareaId\tserverHost\tchannelType\nd\n0\tc1\t2\th:1\tdev"));
  auto one = NSEntityFactory::create<NSGameConfig>(0, "Data/Config/NSGameConfig");
  auto all = NSEntityFactory::createBySource<NSGameConfig>("Data/Config/NSGameConfig");
  ASSERT_EQ(all.size(), 1u);
  // Equal pointers show that the look-up by id and the whole list hand out the same record object.
  EXPECT_EQ(all[0], one);
  EXPECT_EQ(one->channelId, "c1");
  EXPECT_EQ(one->areaId, 2);
  EXPECT_EQ(one->serverHost, "h:1");
  EXPECT_EQ(loads("Data/Config/NSGameConfig"), 1);
}

TEST_F(FactoryTest, TypedArraysAreNewButShareRecords) {
  auto a = NSEntityFactory::createBySource<Thing>();
  auto b = NSEntityFactory::createBySource<Thing>();
  EXPECT_NE(&a, &b);
  ASSERT_EQ(a.size(), 3u);
  // Compares pointers, not contents: a change made through one array's record is visible through
  // the other.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
  EXPECT_EQ(NSEntityFactory::create(Thing::staticClassInfo(), "Data/Tables/Thing"),
            NSEntityFactory::create(Thing::staticClassInfo(), "Data/Tables/Thing"));
  // Index 1 is "first five"; the look-up by name reaches the same cached records as the one by
  // type.
  EXPECT_EQ(NSEntityFactory::createByName<Thing>("Thing")[1], a[1]);
}

TEST_F(FactoryTest, EmptyTableHasNoFirstRecord) {
  // This replaces the text from SetUp in time, as nothing in this test has read the table yet. The
  // two heading lines alone are a valid table with no records, so the failure is out_of_range and
  // not CCNotfoundException.
  putResource("Data/Tables/Thing", "id\tname\nd");
  EXPECT_THROW(NSEntityFactory::create<Thing>(), std::out_of_range);
}

}  // namespace
