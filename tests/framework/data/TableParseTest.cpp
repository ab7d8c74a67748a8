// The table text layout: header cleaning, the skipped second line, comments,
// rows of the wrong width, trimming, unescaping, line ends and the logs.
#include <gtest/gtest.h>

#include <algorithm>

#include "DataTestSupport.h"
#include "framework/data/NSEntityFactory.h"

namespace {

// The members start as "-" so that a test can tell a column that was never written from one
// written with an empty cell.
class Memo3 : public NSTableEnity {
  NS_CLASS(Memo3, NSTableEnity)

 public:
  std::string name = "-";
  std::string memo = "-";
  static void describe(NSClassBuilder<Memo3>& c) {
    c.field("name", &Memo3::name, NSMark::TableCol).field("memo", &Memo3::memo, NSMark::TableCol);
  }
};

// A record with a single column of its own, marked so that its absence from a table is not logged.
class OneCol : public NSTableEnity {
  NS_CLASS(OneCol, NSTableEnity)

 public:
  std::string name = "-";
  static void describe(NSClassBuilder<OneCol>& c) {
    c.field("name", &OneCol::name, NSMark::TableCol | NSMark::TableColQuiet);
  }
};

// Flattens the records into one string, so a single comparison covers their number, order and
// content.
std::string rowsOf(const std::vector<std::shared_ptr<Memo3>>& rows) {
  std::string s;
  for (const auto& r : rows) s += std::to_string(r->id()) + "|" + r->name + "|" + r->memo + ";";
  return s;
}

struct ParseCase {
  const char* what;
  std::string text;
  std::string rows;  // id|name|memo; per record
};

class TableParseTest : public datatest::DataTest {};

TEST_F(TableParseTest, LayoutRules) {
  const std::string bom = "\xEF\xBB\xBF";
  // Several rows depend on the order of the rules. A row must have as many cells as the header:
  // with three columns, rows of two and four cells are dropped. A line that begins with a blank
  // before the slashes is data, and its first cell is no number, so the id stays 0. Trimming comes
  // before unescaping, so a line break written as an escape survives.
  const ParseCase cases[] = {
      {"header cells are trimmed", "id\t name \tmemo\nd\n1\ta\tb\n", "1|a|b;"},
      {"a byte-order mark is removed and the rest kept", bom + "id\tname\tmemo\nd\n2\tx\ty", "2|x|y;"},
      {"a leading ? is removed", "?id\tname\tmemo\nd\n3\tx\ty", "3|x|y;"},
      {"the second line is never a record", "id\tname\tmemo\n9\tskip\tme\n1\ta\tb", "1|a|b;"},
      {"// at the first character is a comment", "id\tname\tmemo\nd\n//1\ta\tb\n2\tc\td", "2|c|d;"},
      {"blanks before // make an ordinary line", "id\tname\tmemo\nd\n //\tc\td", "0|c|d;"},
      {"short and long rows are skipped", "id\tname\tmemo\nd\n1\ta\n2\ta\tb\tc\n3\tx\ty", "3|x|y;"},
      {"an empty middle cell", "id\tname\tmemo\nd\n1\t\t3", "1||3;"},
      {"cells are trimmed then unescaped", "id\tname\tmemo\nd\n1\t a\\nb \tx<br/>y", "1|a\nb|x\ny;"},
      {"<br> becomes a line break", "id\tname\tmemo\nd\n1\tp<br>q\tr", "1|p\nq|r;"},
      {"CR LF reads like LF", "id\tname\tmemo\r\nd\r\n1\ta\tb\r\n2\tc\td\r\n", "1|a|b;2|c|d;"},
      {"CR alone ends a line", "id\tname\tmemo\rd\r1\ta\tb\r", "1|a|b;"},
      {"full-width blanks are trimmed", "id\tname\tmemo\nd\n1\t\xE3\x80\x80z\xE3\x80\x80\tm", "1|z|m;"},
      {"header and second line only", "id\tname\tmemo\nd\n", ""},
      {"unknown columns are ignored, order is free", "memo\tother\tid\tname\nd\nm\to\t4\tn", "4|n|m;"},
  };
  int i = 0;
  for (const auto& c : cases) {
    // Parsed tables are cached by source name, so each case needs a name of its own; otherwise it
    // would get the records of the first one.
    const std::string source = "Case/" + std::to_string(i++);
    auto rows = NSEntityFactory::createBySource<Memo3>(source, c.text);
    EXPECT_EQ(rowsOf(rows), c.rows) << c.what;
  }
}

TEST_F(TableParseTest, SingleColumnEmptyLineIsARecord) {
  // The empty line splits into one empty cell, which is the right width for a one-column table.
  // With more columns the same line would be too short and skipped.
  auto rows = NSEntityFactory::createBySource<OneCol>("One", "name\nd\n\nb");
  ASSERT_EQ(rows.size(), 2u);
  // The empty cell was really written, since the member would otherwise still hold "-".
  EXPECT_EQ(rows[0]->name, "");
  EXPECT_EQ(rows[1]->name, "b");
}

TEST_F(TableParseTest, MissingColumnIsLoggedOncePerTableAndMemberKeepsItsValue) {
  auto rows = NSEntityFactory::createBySource<Memo3>("Missing", "name\tmemo\nd\na\tb\nc\td\ne\tf");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->id(), 0);
  const std::string line = "NSEnity(Memo3)::unarchive: Load data from table, col id is not found!";
  const auto lines = log_.lines();
  // Three rows lack the column but the line may appear once, so the whole text and the level are
  // compared.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const auto& l) { return l.level == engine::LogLevel::Error && l.text == line; }),
            1);
  // Another table of the same records says it again.
  NSEntityFactory::createBySource<Memo3>("MissingToo", "name\tmemo\nd\na\tb");
  const auto again = log_.lines();
  // The log still holds the first table's line, so the total is two.
  EXPECT_EQ(std::count_if(again.begin(), again.end(), [&](const auto& l) { return l.text == line; }), 2);
  // A quiet column is not logged.
  engine::LogCapture quiet;
  // The header has only the id, so the quiet name column is the missing one.
  NSEntityFactory::createBySource<OneCol>("Quiet", "id\nd\n1");
  EXPECT_EQ(quiet.count(engine::LogLevel::Error), 0);
}

TEST_F(TableParseTest, DuplicateHeaderFailsAtFirstDataLineAndCachesNothing) {
  // With no data line, the doubled header goes unnoticed and the result is an empty table.
  EXPECT_NO_THROW(NSEntityFactory::createBySource<Memo3>("DupEmpty", "id\tname\tname\nd\n"));
  EXPECT_THROW(NSEntityFactory::createBySource<Memo3>("Dup", "id\tname\tname\nd\n1\ta\tb"), std::runtime_error);
  // Nothing was cached: the next request parses again (here, a sound text).
  auto rows = NSEntityFactory::createBySource<Memo3>("Dup", "id\tname\tmemo\nd\n1\ta\tb");
  EXPECT_EQ(rowsOf(rows), "1|a|b;");
}

TEST_F(TableParseTest, TextWithoutHeaderAndMissingResourceFailWithoutCaching) {
  putResource("Data/Tables/Empty", "");
  EXPECT_THROW(NSEntityFactory::createBySource<Memo3>("Data/Tables/Empty"), std::runtime_error);
  EXPECT_THROW(NSEntityFactory::createBySource<Memo3>("Data/Tables/Nowhere"), std::runtime_error);
  EXPECT_THROW(NSEntityFactory::createBySource<Memo3>("Data/Tables/Nowhere"), std::runtime_error);
  // Both attempts reached the resource, so a failure is not remembered and a table that appears
  // later can still be read.
  EXPECT_EQ(loads("Data/Tables/Nowhere"), 2);
}

TEST_F(TableParseTest, CacheReturnsTheFirstParse) {
  auto first = NSEntityFactory::createBySource<Memo3>("Same", "id\tname\tmemo\nd\n1\ta\tb");
  // The new text is ignored because the source name is already known.
  auto second = NSEntityFactory::createBySource<Memo3>("Same", "id\tname\tmemo\nd\n7\tz\tz");
  ASSERT_EQ(second.size(), 1u);
  // The same record object comes back, not an equal one, so callers share any change made to it.
  EXPECT_EQ(second[0], first[0]);
  EXPECT_EQ(second[0]->name, "a");
  // An empty table is cached too.
  putResource("Data/Tables/Memo3", "id\tname\tmemo\nd");
  EXPECT_TRUE(NSEntityFactory::createBySource<Memo3>().empty());
  putResource("Data/Tables/Memo3", "id\tname\tmemo\nd\n1\ta\tb");
  // The resource now has a row, but the cached empty result still wins. Emptiness therefore must
  // not be taken as a sign that nothing was read.
  EXPECT_TRUE(NSEntityFactory::createBySource<Memo3>().empty());
  EXPECT_EQ(loads("Data/Tables/Memo3"), 1);
  // Released, the table is read from its resource again.
  NSEntityFactory::removeAllChache();
  EXPECT_EQ(NSEntityFactory::createBySource<Memo3>().size(), 1u);
  EXPECT_EQ(loads("Data/Tables/Memo3"), 2);
}

}  // namespace
