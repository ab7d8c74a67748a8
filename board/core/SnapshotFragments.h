#pragma once
// The pieces of a stored round record both board games write and read the same
// way: one piece object ("type", "surfaceColor", "bonusType", "pos.x", "pos.y",
// "indexChar.c", "indexChar.i"; the letter members filled only for Letter
// pieces), the word arrays (one character per element), and the checks that let
// a reader refuse a damaged record whole instead of building half a board.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/CapPosition.h"

namespace boardcore {

using Json = nlohmann::ordered_json;

struct PieceRecord {
  int type = 0;
  int surfaceColor = 0;
  int bonusType = 0;
  CapPosition pos;
  // The letter of a Letter bonus and its index in the word; '\0' and -1 otherwise.
  char16_t letter = u'\0';
  int letterIndex = -1;
};

// A character of the word as UTF-8 (the empty text for '\0').
std::string utf8Of(char16_t c);
// The one character of a text (valid UTF-8, one code point of the Basic Multilingual Plane).
bool singleChar(const std::string& s, char16_t& out);

Json pieceObject(const PieceRecord& p);
Json charArray(const std::vector<char16_t>& chars);

// A member read as a whole number: integers as they are, other numbers rounded half to even; false out of range.
bool wholeNumber(const Json& v, int& out);
bool wholeNumber64(const Json& v, long long& out);
// An integer member of an object; false with `error` naming `where` and the member.
bool intMember(const Json& obj, const char* name, int& out, std::string& error, const std::string& where);
// The characters of an array member (already known to be an array); false with `error` on a bad element.
bool readChars(const Json& root, const char* name, std::vector<char16_t>& out, std::string& error);
// One piece object, checked: integer members, a kind with a piece class (`hasClass`), a cell
// of the board, a known bonus, and one letter for a Letter piece.
std::optional<PieceRecord> readPieceObject(const Json& obj, const std::function<bool(int)>& hasClass,
                                           std::string& error);

}  // namespace boardcore
