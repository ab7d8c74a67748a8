/*
 * Decides whether the account, name and opinion forms may be sent, and gives the refusal text when
 * not. A small UTF-8 decoder feeds the length counts and the trimming, and the public checks
 * combine these into a Verdict. Rules run in a fixed order and the first one broken supplies the
 * message, so reordering them changes what the player reads. Emptiness and equality are judged on
 * trimmed text, while length and forbidden content are judged on the text as typed.
 */
#include "lobby/account/FormChecks.h"

#include <exception>
#include <memory>

#include "app/records/TextRecords.h"
#include "engine/core/Log.h"
#include "framework/data/NSEntityFactory.h"

namespace FormChecks {

namespace {

// Lies above anything the decoder can assemble, since a four-byte sequence carries at most 21
// bits.
constexpr char32_t Invalid = 0xFFFFFFFF;

// The code point that starts at `i`, and the bytes it takes; an invalid byte reads as one
// byte of `Invalid`.
char32_t next(std::string_view s, size_t i, size_t& length) {
  const auto b = static_cast<unsigned char>(s[i]);
  length = 1;
  if (b < 0x80) return b;
  int extra = 0;
  char32_t c = 0;
  if ((b & 0xE0) == 0xC0) {
    extra = 1;
    c = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    c = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    c = b & 0x07;
  } else {
    return Invalid;
  }
  // A sequence cut off by the end of the text is invalid. length is still 1 here, so decoding
  // resumes at the very next byte.
  if (i + static_cast<size_t>(extra) >= s.size()) return Invalid;
  for (int k = 1; k <= extra; ++k) {
    const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((cb & 0xC0) != 0x80) return Invalid;
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    c = (c << 6) | (cb & 0x3F);
  }
  length = static_cast<size_t>(extra) + 1;
  return c;
}

bool isWhiteSpace(char32_t c) {
  if (c >= 0x09 && c <= 0x0D) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  switch (c) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return false;
  }
}

// Code points above 0xFFFF need a surrogate pair in UTF-16. Invalid is numerically above that too,
// so it is excluded and counts as one.
int units(char32_t c) { return c != Invalid && c > 0xFFFF ? 2 : 1; }

template <class F>
void forEach(std::string_view s, F f) {
  size_t length = 1;
  for (size_t i = 0; i < s.size(); i += length) f(next(s, i, length), i, length);
}

}  // namespace

int utf16Length(std::string_view utf8) {
  int n = 0;
  forEach(utf8, [&n](char32_t c, size_t, size_t) { n += units(c); });
  return n;
}

int nameLength(std::string_view utf8) {
  int n = 0;
  // Ideographs in this range weigh two, so "Ab中" measures 4 while utf16Length gives 3.
  forEach(utf8, [&n](char32_t c, size_t, size_t) { n += c >= 0x4E00 && c <= 0x9FA5 ? 2 : units(c); });
  return n;
}

std::string trimmed(std::string_view utf8) {
  // begin starts at the text's size to mean that nothing was found yet. For "  ab " it becomes 2
  // and end becomes 4, giving "ab"; for blank or empty text begin is not below end and the result
  // is empty.
  size_t begin = utf8.size(), end = 0;
  forEach(utf8, [&](char32_t c, size_t i, size_t length) {
    if (isWhiteSpace(c)) return;
    if (begin == utf8.size()) begin = i;
    end = i + length;
  });
  return begin >= end ? std::string() : std::string(utf8.substr(begin, end - begin));
}

// Looks for the ASCII space only, unlike isWhiteSpace, which covers the Unicode spaces as well.
bool hasSpace(std::string_view utf8) { return utf8.find(' ') != std::string_view::npos; }

bool hasForbiddenWord(std::string_view text, const std::vector<std::string>& words) {
  // An empty word would be found in every text and refuse every name, so it is skipped here as
  // well as when the table is read.
  for (const std::string& w : words)
    if (!w.empty() && text.find(w) != std::string_view::npos) return true;
  return false;
}

std::vector<std::string> forbiddenWords() {
  std::vector<std::string> words;
  // A table that cannot be read is logged instead of throwing into the form; with an empty list
  // hasForbiddenWord finds no match.
  try {
    for (const auto& row : NSEntityFactory::createBySource<ForbidName>())
      if (row && !row->character.empty()) words.push_back(row->character);
  } catch (const std::exception& e) {
    engine::Log::error("FormChecks::forbiddenWords: the table ForbidName could not be read: {}", e.what());
  }
  return words;
}

namespace {

// The checks the two name forms share, after the emptiness test.
const char* nameRule(std::string_view typed, const std::vector<std::string>& words) {
  if (nameLength(typed) > MaxNameUnits) return NameTooLong;
  if (hasSpace(typed)) return HasSpace;
  if (hasForbiddenWord(typed, words)) return Forbidden;
  return nullptr;
}

const char* accountRule(std::string_view name, std::string_view password) {
  if (trimmed(name).empty()) return NameEmpty;
  // Measured before trimming, so blanks around the name count towards the limit.
  if (utf16Length(name) > MaxAccountUnits) return AccountTooLong;
  if (trimmed(password).empty()) return PasswordEmpty;
  if (utf16Length(password) > MaxAccountUnits) return PasswordTooLong;
  return nullptr;
}

Verdict of(const char* refusal) { return refusal ? Verdict::refused(refusal) : Verdict::send(); }

}  // namespace

Verdict enterName(std::string_view typed, std::string_view stored, const std::vector<std::string>& words) {
  const std::string t = trimmed(typed);
  if (t.empty()) return Verdict::refused(NameEmpty);
  // Tested ahead of nameRule: with "Bob" stored, " Bob" counts as unchanged and is not refused for
  // its space.
  if (t == stored) return {Verdict::Kind::Unchanged, {}};
  return of(nameRule(typed, words));
}

Verdict changeName(std::string_view typed, std::string_view stored, const std::vector<std::string>& words) {
  const std::string t = trimmed(typed);
  if (t.empty()) return Verdict::refused(NameEmpty);
  // Here the rules come before the comparison, so " Bob" over a stored "Bob" is refused for the
  // space, and plain "Bob" as the same name.
  if (const char* r = nameRule(typed, words)) return Verdict::refused(r);
  if (t == stored) return Verdict::refused(SameName);
  return Verdict::send();
}

Verdict bindAccount(std::string_view name, std::string_view password, std::string_view repeat) {
  if (const char* r = accountRule(name, password)) return Verdict::refused(r);
  if (trimmed(repeat) != trimmed(password)) return Verdict::refused(RepeatDiffers);
  return Verdict::send();
}

Verdict newPassword(std::string_view password, std::string_view repeat) {
  if (trimmed(password).empty()) return Verdict::refused(PasswordEmpty);
  if (utf16Length(password) > MaxAccountUnits) return Verdict::refused(PasswordTooLong);
  // Both sides are trimmed, so blanks around either entry do not make them differ.
  if (trimmed(repeat) != trimmed(password)) return Verdict::refused(RepeatDiffers);
  return Verdict::send();
}

Verdict switchAccount(std::string_view name, std::string_view password) { return of(accountRule(name, password)); }

Verdict opinion(std::string_view text) {
  return trimmed(text).empty() ? Verdict::refused(OpinionEmpty) : Verdict::send();
}

}  // namespace FormChecks
