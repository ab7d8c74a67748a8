// The lobby forms' checks: lengths in UTF-16 units as typed (CJK counts 2 in
// names), emptiness after trimming Unicode white space, the U+0020 space test,
// forbidden words, and each form's order of tests with its first message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/account/FormChecks.h"

namespace {

using FormChecks::Verdict;

// One character that takes three bytes in UTF-8, one unit in UTF-16, and counts 2 in the measure
// used for names.
const std::string Cjk = "名";
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
// An empty word is found in any text, so it would forbid every name if the check did not skip it.
const std::vector<std::string> Words = {"管理员", "", "admin"};

struct Case {
  const char* what;
  std::string typed;
  Verdict want;
};
Verdict refused(const char* m) { return Verdict::refused(m); }
// A third outcome beside send and refused, without a message, for the stored name entered again.
const Verdict Unchanged{Verdict::Kind::Unchanged, {}};

TEST(FormChecksTest, TextMeasures) {
  EXPECT_EQ(FormChecks::utf16Length("abc"), 3);
  EXPECT_EQ(FormChecks::utf16Length("名字"), 2);
  EXPECT_EQ(FormChecks::utf16Length("\xF0\x9F\x98\x80"), 2) << "a code point above U+FFFF is two units";
  // The byte FF cannot occur in UTF-8 and C3 lacks its second byte, so the sum is 1 + 1 + 1.
  EXPECT_EQ(FormChecks::utf16Length("a\xFF\xC3"), 3) << "bytes that are not UTF-8 count one each";
  EXPECT_EQ(FormChecks::nameLength("名字ab"), 6);
  EXPECT_EQ(FormChecks::nameLength("\xE4\xB8\x80\xE9\xBE\xA5"), 4) << "U+4E00 and U+9FA5 count 2";
  EXPECT_EQ(FormChecks::nameLength("\xE9\xBE\xA6"), 1) << "U+9FA6 lies outside the range";
  EXPECT_EQ(FormChecks::trimmed("\t a b \xE3\x80\x80\n"), "a b");
  EXPECT_EQ(FormChecks::trimmed("\xC2\xA0\xE2\x80\x83"), "") << "no-break and em spaces are white space";
  EXPECT_TRUE(FormChecks::hasForbiddenWord("xadminx", Words));
  EXPECT_FALSE(FormChecks::hasForbiddenWord("Admin", Words)) << "case-sensitive; the empty word is skipped";
}

TEST(FormChecksTest, EnterNameBoardInItsOrder) {
  // The limit is 20 by the name count: ten CJK characters make 20 and pass, eleven make 22. The
  // length is taken as typed, so 19 letters and two spaces are 21 and refused, though trimming
  // would leave 19. The stored name is compared after trimming and before the space test, so "
  // Ann" is unchanged while "  abc" has a space. The literal with bob is split because b is a hex
  // digit and would be read into the escape before it.
  const std::vector<Case> cases = {
      {"ten CJK characters", times(Cjk, 10), Verdict::send()},
      {"eleven CJK characters", times(Cjk, 11), refused(FormChecks::NameTooLong)},
      {"twenty letters", std::string(20, 'a'), Verdict::send()},
      {"twenty-one letters", std::string(21, 'a'), refused(FormChecks::NameTooLong)},
      {"trailing spaces counted before the space test", std::string(19, 'a') + "  ", refused(FormChecks::NameTooLong)},
      {"two leading spaces", "  abc", refused(FormChecks::HasSpace)},
      {"a tab is no space", "a\tb", Verdict::send()},
      {"U+3000 only", "\xE3\x80\x80\xE3\x80\x80", refused(FormChecks::NameEmpty)},
      {"U+3000 around is trimmed, not a space",
       "\xE3\x80\x80"
       "bob",
       Verdict::send()},
      {"empty", "", refused(FormChecks::NameEmpty)},
      {"a forbidden word", "the管理员", refused(FormChecks::Forbidden)},
      {"the stored name", "Ann", Unchanged},
      {"the stored name with a leading space", " Ann", Unchanged},
  };
  for (const Case& c : cases) EXPECT_EQ(FormChecks::enterName(c.typed, "Ann", Words), c.want) << c.what;
}

TEST(FormChecksTest, ChangeNameBoardInItsOrder) {
  // Here the space test comes before the comparison with the stored name, so " Ann" is refused for
  // its space, where enterName calls it unchanged. Emptiness comes before the space test: three
  // spaces give NameEmpty, not HasSpace.
  const std::vector<Case> cases = {
      {"the stored name", "Ann", refused(FormChecks::SameName)},
      {"the stored name after a space: the space test comes first", " Ann", refused(FormChecks::HasSpace)},
      {"eleven CJK characters", times(Cjk, 11), refused(FormChecks::NameTooLong)},
      {"a forbidden word", "admin", refused(FormChecks::Forbidden)},
      {"spaces only", "   ", refused(FormChecks::NameEmpty)},
      {"a new name", "Bob", Verdict::send()},
  };
  for (const Case& c : cases) EXPECT_EQ(FormChecks::changeName(c.typed, "Ann", Words), c.want) << c.what;
}

TEST(FormChecksTest, AccountFormsInTheirOrder) {
  // got is worked out while the table is built, since the forms take different numbers of
  // arguments and cannot share one call in the loop.
  struct Form {
    const char* what;
    Verdict got;
    Verdict want;
  };
  const std::string twenty(20, 'n');
  // Names pass at 20 units and fail at 21, counted before trimming. Rows with two errors fix the
  // order of the tests: a password of 21 with an empty repeat gives PasswordTooLong, and an empty
  // name with a password of 30 gives NameEmpty. The repeat is compared after trimming, so a
  // trailing space does not make it differ.
  const std::vector<Form> cases = {
      {"bind: twenty units", FormChecks::bindAccount(twenty, "pw", "pw"), Verdict::send()},
      {"bind: twenty-one units", FormChecks::bindAccount(twenty + "n", "pw", "pw"),
       refused(FormChecks::AccountTooLong)},
      {"bind: long only through trailing spaces", FormChecks::bindAccount(std::string(19, 'n') + "  ", "pw", "pw"),
       refused(FormChecks::AccountTooLong)},
      {"bind: spaces only", FormChecks::bindAccount("   ", "pw", "pw"), refused(FormChecks::NameEmpty)},
      {"bind: no password", FormChecks::bindAccount("n", " ", " "), refused(FormChecks::PasswordEmpty)},
      {"bind: long password", FormChecks::bindAccount("n", std::string(21, 'p'), ""),
       refused(FormChecks::PasswordTooLong)},
      {"bind: repeat differs by a trailing space only", FormChecks::bindAccount("n", "pw", "pw "), Verdict::send()},
      {"bind: repeat differs", FormChecks::bindAccount("n", "pw", "pX"), refused(FormChecks::RepeatDiffers)},
      {"password: empty", FormChecks::newPassword("", ""), refused(FormChecks::PasswordEmpty)},
      {"password: repeat differs", FormChecks::newPassword("pw", "p"), refused(FormChecks::RepeatDiffers)},
      {"password: fine", FormChecks::newPassword(" pw", "pw"), Verdict::send()},
      {"switch: empty name before a long password", FormChecks::switchAccount("", std::string(30, 'p')),
       refused(FormChecks::NameEmpty)},
      {"switch: long password", FormChecks::switchAccount("n", std::string(21, 'p')),
       refused(FormChecks::PasswordTooLong)},
      {"switch: no repeated password asked", FormChecks::switchAccount("n", "p"), Verdict::send()},
      {"feedback: spaces only", FormChecks::opinion(" \t "), refused(FormChecks::OpinionEmpty)},
      {"feedback: leading spaces", FormChecks::opinion("  hi"), Verdict::send()},
  };
  // EXPECT goes on after a failure, so one run reports every row that differs.
  for (const Form& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

}  // namespace
