// Records read and written by member name: conversions from cell texts,
// failures that are logged, copies that keep types, and secrets kept out of logs.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <locale>

#include "DataTestSupport.h"
#include "engine/core/Clock.h"
#include "framework/data/NSEntityFactory.h"

namespace {

// Pear takes the value 2 by counting on from Apple, and the gap before Plum lets a test tell a
// lookup by value from a lookup by position.
NS_ENUM(Fruit, Apple = 1, Pear, Plum = 7)

class Sample : public NSTableEnity {
  NS_CLASS(Sample, NSTableEnity)

 public:
  int count = 0;
  float weight = 0.f;
  double big = 0.0;
  int64_t ticks = 0;
  bool flag = false;
  Fruit fruit = Fruit::Apple;
  engine::Color tint = engine::Color::black();
  engine::Vector3 pos;
  NSDateTime when;
  std::string text;
  std::string secret;
  std::vector<int> list;

  const std::string& label() const { return label_; }
  // The setter changes what it is given, so a test can see whether a write went through the
  // property or straight to the field.
  void setLabel(const std::string& v) { label_ = "<" + v + ">"; }

  // The order of registration matters: the column names are listed in this order after the
  // inherited id, which is why the tests expect label last. The secret carries a second mark
  // besides the column one, and that mark keeps its value out of logs.
  static void describe(NSClassBuilder<Sample>& c) {
    constexpr uint32_t col = NSMark::TableCol;
    c.field("count", &Sample::count, col)
        .field("weight", &Sample::weight, col)
        .field("big", &Sample::big, col)
        .field("ticks", &Sample::ticks, col)
        .field("flag", &Sample::flag, col)
        .field("fruit", &Sample::fruit, col)
        .field("tint", &Sample::tint, col)
        .field("pos", &Sample::pos, col)
        .field("when", &Sample::when, col)
        .field("text", &Sample::text, col)
        .field("secret", &Sample::secret, col | NSMark::Sensitive)
        .field("list", &Sample::list, col)
        .property("label", &Sample::label, &Sample::setLabel, col);
  }

 private:
  std::string label_;
};

// A small record whose one field has no column mark. It serves where only plain member access
// matters.
class Other : public NSObj {
  NS_CLASS(Other, NSObj)

 public:
  int count = 0;
  static void describe(NSClassBuilder<Other>& c) { c.field("count", &Other::count); }
};

class RecordTest : public datatest::DataTest {};

// One write of a cell text to a member. When the conversion fails, expect is the text of the value
// the member is left with, and logged says that an error line must name the cell.
struct CellCase {
  const char* member;
  const char* cell;
  std::string expect;  // the member's text form after the write
  bool logged;
};

TEST_F(RecordTest, CellConversions) {
  // The rows pin down where the conversions differ. A flag takes whole numbers and is true only
  // above zero, so "-1" is False and "true" is an error. An enum takes an exact name or a number:
  // "7" gives Plum, but "pear" fails on its case. An empty cell is an error for a number but a
  // fixed default date for a time. A colour may leave out alpha, which becomes 1, whereas a vector
  // needs its three parts.
  const CellCase cases[] = {
      {"flag", "2", "True", false},
      {"flag", "0", "False", false},
      {"flag", "-1", "False", false},
      {"flag", "true", "False", true},
      {"fruit", "Pear", "Pear", false},
      {"fruit", "7", "Plum", false},
      {"fruit", "pear", "Apple", true},
      {"fruit", "Banana", "Apple", true},
      {"when", "0", "2010-01-01 01:01:01", false},
      {"when", "", "2010-01-01 01:01:01", false},
      {"when", "2016-03-04 05:06:07", "2016-03-04 05:06:07", false},
      {"when", "2016/3/4 5:06", "2016-03-04 05:06:00", false},
      {"when", "2016-02-30", "0001-01-01 00:00:00", true},
      {"count", "", "0", true},
      {"count", "12", "12", false},
      {"count", "+12", "12", false},
      {"count", "1.5", "0", true},
      {"count", "99999999999", "0", true},
      {"weight", "", "0", true},
      {"weight", "1.5", "1.5", false},
      {"weight", "-2e3", "-2000", false},
      {"weight", "1,5", "0", true},
      {"weight", "nan", "0", true},
      {"big", "0.1", "0.1", false},
      {"ticks", "9000000000", "9000000000", false},
      {"tint", "1,0,0", "1,0,0,1", false},
      {"tint", "1, 0.5, 0, 0.25", "1,0.5,0,0.25", false},
      {"tint", "1,0", "0,0,0,1", true},
      {"pos", "1,2,3", "1,2,3", false},
      {"pos", "1,2", "0,0,0", true},
      {"text", "  kept as given ", "  kept as given ", false},
      {"label", "x", "<x>", false},
  };
  for (const auto& c : cases) {
    // A new record and a new capture for each row, so neither a value nor a log line left by an
    // earlier row can satisfy a later one.
    Sample s;
    engine::LogCapture capture;
    s.setValue(c.member, NSValue(c.cell));
    EXPECT_EQ(s.getValue(c.member).text(), c.expect) << c.member << " <- '" << c.cell << "'";
    // The expected line is built from the member and the raw cell, so a failure can be traced to
    // the exact text in a table. The logged flag also works the other way: a successful write must
    // not produce this line.
    const bool logged = capture.contains(std::string("NSObj(Sample)::setValue:") + c.member + " :" + c.cell + " ex:",
                                         engine::LogLevel::Error);
    EXPECT_EQ(logged, c.logged) << c.member << " <- '" << c.cell << "'";
  }
}

TEST_F(RecordTest, NumbersReadTheSameUnderACommaDecimalLocale) {
  // Make a German locale in a folder of our own when the machine lacks one.
  const std::string dir = ::testing::TempDir() + "/locales";
  std::filesystem::create_directories(dir);
  const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  // An existing locale folder is reused, and localedef runs only when there is none. Failure of
  // the tool is accepted; the test then goes on with the C++ locale alone.
  bool made = std::filesystem::exists(dir + "/de_DE.UTF-8") || std::system(cmd.c_str()) == 0;
  // The C library consults LOCPATH when it loads a locale, so this has to be set before setlocale
  // asks for the German one.
  if (made) setenv("LOCPATH", dir.c_str(), 1);
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The name is copied because a later setlocale call may overwrite the string that the pointer
  // refers to.
  const std::string saved = old ? old : "C";
  const bool cLocale = made && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  // A default-constructed std::locale is a copy of the current global one, so this keeps the state
  // to go back to.
  std::locale savedGlobal;
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale owns the facet passed to it and deletes it, so the bare new needs no matching
  // delete. This changes the decimal point for C++ streams, while setlocale changed it for the C
  // functions; number parsing might lean on either.
  std::locale::global(std::locale(std::locale::classic(), new Comma));
  if (cLocale) {
    // Checked after the C++ locale was replaced, since that call can affect the C locale as well.
    // Without the comma really in force the reads below would prove nothing.
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
  }

  Sample s;
  s.setValue("weight", NSValue("1.5"));
  s.setValue("big", NSValue("2.25"));
  s.setValue("tint", NSValue("0.5,0.25,1"));
  // Exact comparison is possible because 1.5, 2.25, 0.5 and 0.25 have exact binary forms.
  EXPECT_EQ(s.weight, 1.5f);
  EXPECT_EQ(s.big, 2.25);
  EXPECT_EQ(s.tint, engine::Color(0.5f, 0.25f, 1.f, 1.f));
  EXPECT_EQ(NSValue(1.5f).text(), "1.5");

  // The C++ locale goes back first: setting a named global locale also sets the C locale, so the
  // saved C name has to be applied last to win.
  std::locale::global(savedGlobal);
  std::setlocale(LC_ALL, saved.c_str());
  unsetenv("LOCPATH");
  if (!cLocale) GTEST_LOG_(INFO) << "de_DE.UTF-8 could not be made; only the C++ global locale was changed";
}

// A wrong member name is treated as a programming error and throws, unlike a bad cell text, which
// is logged and leaves the record usable. The inherited id counts as an existing member.
TEST_F(RecordTest, UnknownMembersRaise) {
  Sample s;
  try {
    s.getValue("nothing");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Field or property:nothing, not found");
  }
  EXPECT_THROW(s.setValue("nothing", NSValue(1)), std::invalid_argument);
  EXPECT_THROW(s.isType<int>("nothing"), std::invalid_argument);
  EXPECT_FALSE(s.existMember("nothing"));
  EXPECT_TRUE(s.existMember("label"));
  EXPECT_TRUE(s.existMember("id"));
}

TEST_F(RecordTest, TypedReadsAndTypeQueries) {
  Sample s;
  s.count = 4;
  s.text = "t";
  EXPECT_EQ(s.getValue<int>("count"), 4);
  EXPECT_EQ(s.getValue<std::string>("text"), "t");
  // A typed read demands the exact member type. Even the widening from int to int64_t, which could
  // lose nothing, is refused.
  EXPECT_THROW(s.getValue<int64_t>("count"), std::invalid_argument);
  EXPECT_TRUE(s.isType<int>("count"));
  EXPECT_FALSE(s.isType<float>("count"));
  EXPECT_TRUE(s.isType<Fruit>("fruit"));
  // Filtering by type finds the single colour among all the column members.
  EXPECT_EQ(s.getSerializMemberNames<engine::Color>(NSMark::TableCol), std::vector<std::string>{"tint"});
  auto cols = s.getSerializMemberNames(true);
  EXPECT_EQ(cols.front(), "id");
  EXPECT_EQ(cols.back(), "label");
  auto fields = s.getFieldNames();
  // The first field is inherited, so base members come before those of the record itself. The id
  // shows up among the properties below and not as a field.
  EXPECT_EQ(fields.front(), "encryptRandomValue");
  EXPECT_EQ(s.getPropertyNames(), (std::vector<std::string>{"id", "label"}));
}

// The values are picked so that a copy made through text would show. One third has no short
// decimal form, and the time has a part below one second, which the usual text of a time leaves
// out.
TEST_F(RecordTest, CloneKeepsEveryType) {
  Sample s;
  s.setId(3);
  s.count = 7;
  s.weight = 0.1f;
  s.flag = true;
  s.fruit = Fruit::Plum;
  s.tint = engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
  s.pos = {1.f / 3.f, 2.f, 3.f};
  s.when = NSDateTime::fromParts(2020, 5, 6, 7, 8, 9, 1234567);
  s.text = "中文";
  s.list = {1, 2, 3};
  s.setLabel("x");
  engine::LogCapture capture;
  auto copy = s.clone<Sample>();
  // A member whose type could not be copied would log a conversion error, so the count covers
  // members that have no check of their own.
  EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
  EXPECT_EQ(copy->id(), 3);
  EXPECT_EQ(copy->count, 7);
  EXPECT_EQ(copy->weight, 0.1f);
  EXPECT_TRUE(copy->flag);
  EXPECT_EQ(copy->fruit, Fruit::Plum);
  EXPECT_EQ(copy->tint, s.tint);
  EXPECT_EQ(copy->pos, s.pos);
  EXPECT_EQ(copy->when, s.when);
  EXPECT_EQ(copy->text, "中文");
  EXPECT_EQ(copy->list, s.list);
  // A property is copied through its own write behaviour.
  EXPECT_EQ(copy->label(), "<<x>>");
  // Copying fields alone skips id and label, which are properties. The string behind label is not
  // registered as a field, so it stays empty too.
  auto fieldsOnly = s.cloneField<Sample>();
  EXPECT_EQ(fieldsOnly->count, 7);
  EXPECT_EQ(fieldsOnly->id(), 0);
  EXPECT_EQ(fieldsOnly->label(), "");
}

TEST_F(RecordTest, SecretsStayOutOfLogsAndText) {
  Sample s;
  s.secret = "hunter2";
  EXPECT_EQ(s.ToString().find("hunter2"), std::string::npos);
  // A conversion failure on a sensitive member names the member and its type only.
  class Token : public NSObj {
    NS_CLASS(Token, NSObj)

   public:
    int pin = 0;
    static void describe(NSClassBuilder<Token>& c) { c.field("pin", &Token::pin, NSMark::Sensitive); }
  };
  Token t;
  engine::LogCapture capture;
  t.setValue("pin", NSValue("12x34-secret"));
  // An assertion that ends the test, because the next line reads the first captured entry and
  // needs it to exist.
  ASSERT_EQ(capture.count(engine::LogLevel::Error), 1);
  const std::string line = capture.lines()[0].text;
  EXPECT_EQ(line.find("12x34"), std::string::npos) << line;
  // The placeholder carries the member's type, which leaves enough to find the faulty column
  // without showing its content.
  EXPECT_NE(line.find("NSObj(Token)::setValue:pin :(hidden int) ex:"), std::string::npos) << line;
}

TEST_F(RecordTest, ToStringListsFieldsThenProperties) {
  Other o;
  o.count = 5;
  // The field is listed although it was registered without any mark.
  EXPECT_EQ(o.ToString(), "[Other]:: count:5");
}

// The type decides how the text is read. A type that cannot be built from text, such as a pointer
// to a plain record, gives an empty value and does not throw.
TEST_F(RecordTest, RealValues) {
  NSValue red = NSObj::getRealValue(NSTypeOf<engine::Color>(), "1,0,0,0.5");
  ASSERT_TRUE(red.is<engine::Color>());
  EXPECT_EQ(red.as<engine::Color>(), engine::Color(1, 0, 0, 0.5f));
  NSValue v = NSObj::getRealValue(NSTypeOf<engine::Vector3>(), "1,2,3");
  EXPECT_EQ(v.as<engine::Vector3>(), engine::Vector3(1, 2, 3));
  EXPECT_TRUE(NSObj::getRealValue(NSTypeOf<std::shared_ptr<Other>>(), "1").empty());
}

TEST_F(RecordTest, ArrayColumnsReadJson) {
  // A bad cell costs only its own member, so all three rows remain. In the third row the valid 1
  // is dropped together with the wrong "x": a list is taken whole or not at all.
  auto rows = NSEntityFactory::createBySource<Sample>("Lists", "id\tlist\nd\n1\t[1,2,3]\n2\tnot json\n3\t[1,\"x\"]");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->list, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(rows[1]->list.empty());
  EXPECT_TRUE(rows[2]->list.empty());
  EXPECT_TRUE(log_.contains("NSObj(Sample)::setValue:list :not json ex:", engine::LogLevel::Error));
}

// A member typed as another table's entity refers to the shared cached entity
// and leaves its values alone.
class Target : public NSTableEnity {
  NS_CLASS(Target, NSTableEnity)

 public:
  std::string name;
  static void describe(NSClassBuilder<Target>& c) { c.field("name", &Target::name, NSMark::TableCol); }
};
class Holder : public NSTableEnity {
  NS_CLASS(Holder, NSTableEnity)

 public:
  std::shared_ptr<Target> target;
  std::string name;
  static void describe(NSClassBuilder<Holder>& c) {
    c.field("target", &Holder::target, NSMark::TableCol).field("name", &Holder::name, NSMark::TableCol);
  }
};

TEST_F(RecordTest, EntityReferenceSharesTheCachedEntityUntouched) {
  putResource("Data/Tables/Target", "id\tname\nd\n1\tone\n2\ttwo");
  // The three target cells cover an id that exists, a number with no such row, and a text that is
  // no id. The holders are kept in each case, with a null target in the last two.
  auto holders =
      NSEntityFactory::createBySource<Holder>("Holders", "id\ttarget\tname\nd\n10\t2\tholder\n11\t5\tx\n12\tq\ty");
  ASSERT_EQ(holders.size(), 3u);
  auto two = NSEntityFactory::create<Target>(2);
  // Comparing shared pointers tests identity, so an equal copy of the entity would fail here.
  EXPECT_EQ(holders[0]->target, two);
  EXPECT_EQ(two->id(), 2);
  EXPECT_EQ(two->name, "two");
  EXPECT_EQ(holders[1]->target, nullptr);
  EXPECT_EQ(holders[2]->target, nullptr);
  // The message gives the column, the table referred to and the id, which is what is needed to
  // find the dangling reference in the data.
  EXPECT_TRUE(log_.contains("NSEnity(Holder)::unarchive: col target refers to Target id 5", engine::LogLevel::Error));
}

// The smallest possible cycle: a record whose only column refers to its own type.
class Chain : public NSTableEnity {
  NS_CLASS(Chain, NSTableEnity)

 public:
  std::shared_ptr<Chain> next;
  static void describe(NSClassBuilder<Chain>& c) { c.field("next", &Chain::next, NSMark::TableCol); }
};

// A column of the record's own type would read its own table again without end: the read is refused.
TEST_F(RecordTest, ATableReferringToItselfIsRefused) {
  putResource("Data/Tables/Chain", "id\tnext\nd\n1\t1\n2\t1");
  struct Case {
    const char* what;
    std::function<void()> read;
  };
  // The first case starts from the table itself. The second starts from another text whose cell 2
  // leads to the Chain table, and that table then refers to itself, so the refusal must also work
  // one level down.
  const Case cases[] = {
      {"own table", [] { NSEntityFactory::createBySource<Chain>(); }},
      {"through another source", [] { NSEntityFactory::createBySource<Chain>("Chains", "id\tnext\nd\n5\t2"); }},
  };
  for (const Case& c : cases) {
    try {
      c.read();
      // Reached only when the read did not throw. It records a failure without leaving the loop,
      // so the other case still runs.
      ADD_FAILURE() << c.what << ": read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("the table of Chain refers to itself"), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
  // Nothing half-read was kept: a table without the cycle still reads.
  putResource("Data/Tables/Chain", "id\tnext\nd\n1\t");
  EXPECT_EQ(NSEntityFactory::createBySource<Chain>().size(), 1u);
}

}  // namespace

// The engine clock is shared by the whole process, so it is put back to the system clock before
// the test ends; otherwise later tests would see 2010.
TEST(NSDateTimeClock, NowFollowsTheEngineClock) {
  const auto fixed = NSDateTime::fromParts(2010, 1, 1, 1, 1, 1);
  engine::Clock::setFixed(fixed.ticks());
  EXPECT_EQ(NSDateTime::now().toString(), "2010-01-01 01:01:01");
  engine::Clock::useSystem();
  EXPECT_GT(NSDateTime::now().year(), 2020);
}
