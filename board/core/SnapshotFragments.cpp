/*
 * Turns the shared part of a stored round into JSON and back, refusing a record at its first bad
 * member. Reading starts from the root object of parseRecord, which readStoredBoard takes through
 * the counters, the texts, the arrays, the pieces and the pets. That order matters: array members
 * are looked up unchecked once requireArrays has passed, and the pets are tested against the cells
 * the pieces filled. A reader that returns false has put its reason in `error` and may have filled
 * part of `out`, so the caller must drop that result.
 */
#include "board/core/SnapshotFragments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "board/CapEnums.h"

namespace boardcore {

// The value's size picks one, two or three bytes, with six bits in each continuation byte. For
// example 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
std::string utf8Of(char16_t c) {
  std::string out;
  const auto u = static_cast<unsigned>(c);
  if (u == 0) return out;
  // Half a surrogate pair has no UTF-8 form, so it is written as the replacement character U+FFFD;
  // reading the text back gives U+FFFD and not the original unit.
  if (u >= 0xD800 && u <= 0xDFFF) return "\xEF\xBF\xBD";
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

// The byte count and the lead byte must agree, so an empty text, two letters or a four-byte
// character all fail. `out` is written on success only.
bool singleChar(const std::string& s, char16_t& out) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned cp = 0;
  if (s.size() == 1 && b(0) < 0x80) {
    cp = b(0);
  } else if (s.size() == 2 && (b(0) & 0xE0) == 0xC0 && (b(1) & 0xC0) == 0x80) {
    cp = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    // Refuses overlong forms: C1 81 would decode to 0x41, which has to be stored as the single
    // byte 41.
    if (cp < 0x80) return false;
  } else if (s.size() == 3 && (b(0) & 0xF0) == 0xE0 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) {
    cp = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    // The same for three bytes, where values below 0x800 have a shorter form; surrogate halves are
    // refused too, being no characters.
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  } else {
    return false;
  }
  // '\0' stands for "no letter" in a PieceRecord, so it cannot be read as one.
  if (cp == 0) return false;
  out = static_cast<char16_t>(cp);
  return true;
}

// The dotted names are flat keys of one object, not nested objects, and readPieceObject looks them
// up in the same spelling. A piece without the Letter bonus gets an empty text and -1, whatever
// its letter fields hold.
Json pieceObject(const PieceRecord& p) {
  const bool letter = p.bonusType == static_cast<int>(CapBonusType::Letter);
  Json o = Json::object();
  o["type"] = p.type;
  o["surfaceColor"] = p.surfaceColor;
  o["bonusType"] = p.bonusType;
  o["pos.x"] = p.pos.x;
  o["pos.y"] = p.pos.y;
  o["indexChar.c"] = letter ? utf8Of(p.letter) : std::string();
  o["indexChar.i"] = letter ? p.letterIndex : -1;
  return o;
}

Json charArray(const std::vector<char16_t>& chars) {
  Json a = Json::array();
  for (char16_t c : chars) a.push_back(utf8Of(c));
  return a;
}

bool wholeNumber64(const Json& v, long long& out) {
  // Unsigned values are tested first because is_number_integer is true for them as well, and
  // reading one above the signed maximum as long long would wrap to a negative number.
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    out = static_cast<long long>(u);
    return true;
  }
  if (v.is_number_integer()) {
    out = v.get<long long>();
    return true;
  }
  if (!v.is_number_float()) return false;
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. Infinities and NaN stay
  // non-finite and are refused below, before the cast, which is undefined for them.
  const double r = std::nearbyint(v.get<double>());
  // 2^63 as a double: the first value outside the range.
  if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
  out = static_cast<long long>(r);
  return true;
}

// Goes through 64 bits so that the range is tested before narrowing: 3000000000 is read whole,
// then refused, and `out` keeps its old value.
bool wholeNumber(const Json& v, int& out) {
  long long w = 0;
  if (!wholeNumber64(v, w) || w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(w);
  return true;
}

bool intMember(const Json& obj, const char* name, int& out, std::string& error, const std::string& where) {
  auto it = obj.find(name);
  // The integer test comes before wholeNumber, which alone would round a fraction: 2.0 is refused
  // here although readNumbers accepts it.
  if (it == obj.end() || !it->is_number_integer() || !wholeNumber(*it, out)) {
    error = where + " has no integer \"" + name + "\"";
    return false;
  }
  return true;
}

bool readChars(const Json& root, const char* name, std::vector<char16_t>& out, std::string& error) {
  // The lookup on a const object needs the member to exist, so requireArrays must have passed for
  // `name` first.
  const Json& a = root[name];
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t c = u'\0';
    if (!a[i].is_string() || !singleChar(a[i].get<std::string>(), c)) {
      error = std::string("\"") + name + "\" element " + std::to_string(i) + " is not one character";
      return false;
    }
    // Characters are appended, so `out` has to come in empty for its indices to match the array's.
    out.push_back(c);
  }
  return true;
}

std::optional<PieceRecord> readPieceObject(const Json& obj, const std::function<bool(int)>& hasClass,
                                           std::string& error) {
  const std::string where = "a piece";
  if (!obj.is_object()) {
    error = "a piece is not an object";
    return std::nullopt;
  }
  PieceRecord p;
  // All six integers are required, "indexChar.i" even for a piece without a letter. They are read
  // first because the later errors name the cell.
  if (!intMember(obj, "type", p.type, error, where) || !intMember(obj, "surfaceColor", p.surfaceColor, error, where) ||
      !intMember(obj, "bonusType", p.bonusType, error, where) || !intMember(obj, "pos.x", p.pos.x, error, where) ||
      !intMember(obj, "pos.y", p.pos.y, error, where) || !intMember(obj, "indexChar.i", p.letterIndex, error, where))
    return std::nullopt;
  const std::string cell = p.pos.ToPosKey();
  // `hasClass` is called without a test, so the form must carry a callable one; an empty
  // std::function throws.
  if (!hasClass(p.type)) {
    error = "the piece at " + cell + " is of the kind " + std::to_string(p.type) + ", which has no piece class";
    return std::nullopt;
  }
  if (!p.pos.isOnBoard()) {
    error = "the piece cell " + cell + " is not on the board";
    return std::nullopt;
  }
  // Accepts the whole range from None to Letter, so a bonus numbered above Letter would be refused
  // until this bound is moved.
  if (p.bonusType < static_cast<int>(CapBonusType::None) || p.bonusType > static_cast<int>(CapBonusType::Letter)) {
    error = "the piece at " + cell + " has the unknown bonus " + std::to_string(p.bonusType);
    return std::nullopt;
  }
  auto c = obj.find("indexChar.c");
  if (c == obj.end() || !c->is_string()) {
    error = "the piece at " + cell + " has no text \"indexChar.c\"";
    return std::nullopt;
  }
  if (p.bonusType == static_cast<int>(CapBonusType::Letter)) {
    if (!singleChar(c->get<std::string>(), p.letter)) {
      error = "the letter piece at " + cell + " has no single letter";
      return std::nullopt;
    }
  } else {
    // Without the Letter bonus the stored index is dropped and `letter` stays '\0', so stray
    // letter data does not reach the board.
    p.letterIndex = -1;
  }
  return p;
}

std::optional<Json> parseRecord(const std::string& text, const char* record, std::string& error) {
  // The `false` turns exceptions off: malformed text comes back as a discarded value, which the
  // next test catches together with roots that are arrays or plain values.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = std::string(record) + " is not a JSON object";
    return std::nullopt;
  }
  return root;
}

bool readNumbers(const Json& root, std::initializer_list<std::pair<const char*, int*>> members, std::string& error) {
  for (const auto& [name, field] : members) {
    auto it = root.find(name);
    // Fractions are rounded here, so 12.6 is stored as 13. Fields ahead of a failing one have
    // already been written.
    if (it == root.end() || !wholeNumber(*it, *field)) {
      error = std::string("the member \"") + name + "\" is missing or not a number";
      return false;
    }
  }
  return true;
}

bool requireArrays(const Json& root, std::initializer_list<const char*> names, std::string& error) {
  for (const char* name : names) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) {
      error = std::string("the member \"") + name + "\" is missing or not an array";
      return false;
    }
  }
  return true;
}

bool readIntPairs(const Json& array, const char* first, const char* second, const std::string& where,
                  std::vector<std::pair<int, int>>& out, std::string& error) {
  // Pairs are appended in array order, and those read before a bad element remain in `out`.
  for (const Json& obj : array) {
    std::pair<int, int> p;
    if (!obj.is_object()) {
      error = where + " is not an object";
      return false;
    }
    if (!intMember(obj, first, p.first, error, where) || !intMember(obj, second, p.second, error, where)) return false;
    out.push_back(p);
  }
  return true;
}

bool readStoredBoard(const Json& root, const StoredBoardForm& form, StoredBoard& out, std::string& error) {
  if (!readNumbers(root,
                   {{"round", &out.round},
                    {"currentMoveCount", &out.currentMoveCount},
                    {"currentRemovedCount", &out.currentRemovedCount},
                    {"allDuration", &out.allDuration},
                    {"roundPlayDuration", &out.roundPlayDuration},
                    {"comboTimes", &out.comboTimes},
                    {"currentSteps", &out.currentSteps}},
                   error))
    return false;
  const std::pair<const char*, std::string*> texts[] = {{"currentWord", &out.currentWord},
                                                        {"reachParameter1", &out.reachParameter1},
                                                        {"reachParameter2", &out.reachParameter2}};
  for (const auto& [name, field] : texts) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_string()) {
      error = std::string("the member \"") + name + "\" is missing or not a text";
      return false;
    }
    *field = it->get<std::string>();
  }
  // The short-circuit keeps the order: the array check runs before the first readChars and also
  // covers the "capDic" and "pets" lookups below.
  if (!requireArrays(root, {"capDic", "playingCharArray", "currentWordSpawnArray", "pets"}, error) ||
      !readChars(root, "playingCharArray", out.playingCharArray, error) ||
      !readChars(root, "currentWordSpawnArray", out.currentWordSpawnArray, error))
    return false;
  // A letter index must fit both word arrays, so the shorter one sets the limit: with 5 and 4
  // elements, indices 0 to 3 pass.
  const int slots = static_cast<int>(std::min(out.playingCharArray.size(), out.currentWordSpawnArray.size()));
  // Position keys of the pieces read so far; it finds a cell given twice and later tells whether a
  // pet has a piece under it.
  std::set<std::string> filled;
  for (const Json& obj : root["capDic"]) {
    std::optional<PieceRecord> p = readPieceObject(obj, form.hasClass, error);
    if (!p) return false;
    // insert reports false when the key was already there, so the second piece of a cell refuses
    // the record.
    if (!filled.insert(p->pos.ToPosKey()).second) {
      error = "the cell " + p->pos.ToPosKey() + " is given twice";
      return false;
    }
    // Checked only when the form asks for it; otherwise a Letter piece keeps whatever index was
    // stored.
    if (form.lettersWithinWord && p->bonusType == static_cast<int>(CapBonusType::Letter) &&
        (p->letterIndex < 0 || p->letterIndex >= slots)) {
      error = "the letter piece at " + p->pos.ToPosKey() + " names the slot " + std::to_string(p->letterIndex) +
              ", outside the word arrays";
      return false;
    }
    out.capDic.push_back(*p);
  }
  std::vector<std::pair<int, int>> cells;
  if (!readIntPairs(root["pets"], "pos.x", "pos.y", std::string("a ") + form.pet, cells, error)) return false;
  // Every cell is kept in order, including a lone one or those after the second, which the check
  // below passes over.
  for (const auto& [x, y] : cells) out.pets.push_back(CapPosition{x, y});
  // Only two or more elements make pets, from the first two; those must stand on pieces of the record.
  if (out.pets.size() > 1)
    for (size_t i = 0; i < 2; ++i)
      if (!filled.count(out.pets[i].ToPosKey())) {
        error =
            std::string("the ") + form.pet + " cell " + out.pets[i].ToPosKey() + " holds no piece of " + form.record;
        return false;
      }
  return true;
}

}  // namespace boardcore
