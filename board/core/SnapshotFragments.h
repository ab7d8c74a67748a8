#pragma once
// The stored round records of both board games: the members they share and
// write and read the same way (the counters, one piece object per cell of the
// board, the word arrays of one character per element, the pets' cells), the
// reader of those members, and the checks that let a reader refuse a damaged
// record whole instead of building half a board. Each record adds its own
// members around them.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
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

// The members both records hold under the same names.
struct StoredBoard {
  int round = 0;
  std::string currentWord;
  int currentMoveCount = 0;
  int currentRemovedCount = 0;
  int allDuration = 0;
  int roundPlayDuration = 0;
  int comboTimes = 0;
  int currentSteps = 0;
  std::string reachParameter1;
  std::string reachParameter2;
  std::vector<PieceRecord> capDic;
  std::vector<char16_t> playingCharArray;
  std::vector<char16_t> currentWordSpawnArray;
  std::vector<CapPosition> pets;
};

// How a record names itself and its pets in its errors, and what it checks of its pieces.
struct StoredBoardForm {
  const char* record;                 // "the record"
  const char* pet;                    // "pet"
  std::function<bool(int)> hasClass;  // the piece kinds the game can build
  bool lettersWithinWord = false;     // a Letter piece's index must name a slot of both word arrays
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
// The record's root when the text is a JSON object; none with `error` ("<record> is not a JSON object").
std::optional<Json> parseRecord(const std::string& text, const char* record, std::string& error);
// Whole-number members (see wholeNumber); false with `error` naming the first one missing or not a number.
bool readNumbers(const Json& root, std::initializer_list<std::pair<const char*, int*>> members, std::string& error);
// Members that must be arrays; false with `error` naming the first one that is not.
bool requireArrays(const Json& root, std::initializer_list<const char*> names, std::string& error);
// An array of objects with two integer members each (`where` names an element in the errors).
bool readIntPairs(const Json& array, const char* first, const char* second, const std::string& where,
                  std::vector<std::pair<int, int>>& out, std::string& error);
// The shared members of a record, all checked: the counters, the texts, the word arrays, the pieces
// (each cell once) and the pets (the first two standing on pieces of the record).
bool readStoredBoard(const Json& root, const StoredBoardForm& form, StoredBoard& out, std::string& error);

// The counters both records store, in the stored order (each record writes its own members around them).
template <class Data>
void writeCounters(Json& j, const Data& d) {
  j["currentWord"] = d.currentWord;
  j["currentMoveCount"] = d.currentMoveCount;
  j["currentRemovedCount"] = d.currentRemovedCount;
  j["allDuration"] = d.allDuration;
  j["roundPlayDuration"] = d.roundPlayDuration;
  j["comboTimes"] = d.comboTimes;
  j["currentSteps"] = d.currentSteps;
  j["reachParameter1"] = d.reachParameter1;
  j["reachParameter2"] = d.reachParameter2;
}

// The board: every piece of the cell map in the map's order, the word arrays and the pets' cells in order.
template <class Data>
void writeBoard(Json& j, const Data& d) {
  Json pieces = Json::array();
  d.capDic.forEach([&pieces](const std::string&, const auto& h) {
    const auto* c = h.get();
    if (!c) return;
    pieces.push_back(pieceObject({static_cast<int>(c->type), static_cast<int>(c->surfaceColor),
                                  static_cast<int>(c->bonusType), c->pos, c->indexChar.c, c->indexChar.i}));
  });
  j["capDic"] = std::move(pieces);
  j["playingCharArray"] = charArray(d.playingCharArray);
  j["currentWordSpawnArray"] = charArray(d.currentWordSpawnArray);
  Json pets = Json::array();
  for (const auto& h : d.pets)
    if (const auto* pet = h.get()) pets.push_back(Json{{"pos.x", pet->pos.x}, {"pos.y", pet->pos.y}});
  j["pets"] = std::move(pets);
}

// One piece object, checked: integer members, a kind with a piece class (`hasClass`), a cell
// of the board, a known bonus, and one letter for a Letter piece.
std::optional<PieceRecord> readPieceObject(const Json& obj, const std::function<bool(int)>& hasClass,
                                           std::string& error);

}  // namespace boardcore
