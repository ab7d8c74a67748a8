#pragma once
// The input checks of the lobby forms (player names, account names,
// passwords, feedback), in one place: lengths in UTF-16 units of the text as
// typed, emptiness on the text trimmed of Unicode white space at both ends,
// the space test on U+0020 only, and the forbidden words of the ForbidName
// table. Each form's checks run in that form's fixed order and stop at the
// first failure, whose message (the Chinese text, also its localisation key)
// they return.
#include <string>
#include <string_view>
#include <vector>

namespace FormChecks {

// Where a form's checks end.
struct Verdict {
  enum class Kind {
    Refused,    // `message` says why
    Unchanged,  // the enter-name form: the stored name again, nothing to send
    Send,
  };
  Kind kind = Kind::Send;
  std::string message;

  static Verdict refused(std::string message) { return {Kind::Refused, std::move(message)}; }
  static Verdict send() { return {}; }
  bool operator==(const Verdict&) const = default;
};

// Limits and messages.
constexpr int MaxNameUnits = 20;
constexpr int MaxAccountUnits = 20;
constexpr const char* NameEmpty = "用户名为空!";
constexpr const char* NameTooLong = "名字不能超过10个字!";
constexpr const char* HasSpace = "输入内容不能含有空格!";
constexpr const char* Forbidden = "输入内容包含不文明字符或特殊符号!";
constexpr const char* SameName = "请输入新的名字!";
constexpr const char* AccountTooLong = "用户名不能大于20!";
constexpr const char* PasswordEmpty = "密码为空!";
constexpr const char* PasswordTooLong = "密码不能大于20!";
constexpr const char* RepeatDiffers = "重复密码不一致!";
constexpr const char* OpinionEmpty = "请输入您的信息!";

// UTF-16 units of a UTF-8 text (a code point above U+FFFF counts 2; a byte that is not
// valid UTF-8 counts 1).
int utf16Length(std::string_view utf8);
// The name length rule's count: U+4E00 to U+9FA5 count 2, every other UTF-16 unit 1.
int nameLength(std::string_view utf8);
// The text without the Unicode white space at both ends (tab, line breaks, U+0020,
// U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, ...).
std::string trimmed(std::string_view utf8);
bool hasSpace(std::string_view utf8);
// Whether any of `words` occurs in the text (exact, case-sensitive); empty words are skipped.
bool hasForbiddenWord(std::string_view text, const std::vector<std::string>& words);
// The non-empty `character` cells of the ForbidName table, in table order; none when the
// table cannot be read (logged).
std::vector<std::string> forbiddenWords();

// The enter-name board: empty, the stored name (Unchanged), length, space, forbidden word.
Verdict enterName(std::string_view typed, std::string_view stored, const std::vector<std::string>& words);
// The change-name board: empty, length, space, forbidden word, the stored name.
Verdict changeName(std::string_view typed, std::string_view stored, const std::vector<std::string>& words);
// Binding a name and password: name empty, name length, password empty, password length,
// the repeated password (both trimmed).
Verdict bindAccount(std::string_view name, std::string_view password, std::string_view repeat);
// A new password: empty, length, the repeated password.
Verdict newPassword(std::string_view password, std::string_view repeat);
// Signing in to another account: name empty, name length, password empty, password length.
Verdict switchAccount(std::string_view name, std::string_view password);
// Feedback: empty once trimmed.
Verdict opinion(std::string_view text);

}  // namespace FormChecks
