#include "board/core/SnapshotFragments.h"

#include <cmath>
#include <limits>

#include "board/CapEnums.h"

namespace boardcore {

std::string utf8Of(char16_t c) {
  std::string out;
  const auto u = static_cast<unsigned>(c);
  if (u == 0) return out;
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

bool singleChar(const std::string& s, char16_t& out) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned cp = 0;
  if (s.size() == 1 && b(0) < 0x80) {
    cp = b(0);
  } else if (s.size() == 2 && (b(0) & 0xE0) == 0xC0 && (b(1) & 0xC0) == 0x80) {
    cp = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    if (cp < 0x80) return false;
  } else if (s.size() == 3 && (b(0) & 0xF0) == 0xE0 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) {
    cp = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  } else {
    return false;
  }
  if (cp == 0) return false;
  out = static_cast<char16_t>(cp);
  return true;
}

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
  const double r = std::nearbyint(v.get<double>());
  // 2^63 as a double: the first value outside the range.
  if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
  out = static_cast<long long>(r);
  return true;
}

bool wholeNumber(const Json& v, int& out) {
  long long w = 0;
  if (!wholeNumber64(v, w) || w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(w);
  return true;
}

bool intMember(const Json& obj, const char* name, int& out, std::string& error, const std::string& where) {
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_number_integer() || !wholeNumber(*it, out)) {
    error = where + " has no integer \"" + name + "\"";
    return false;
  }
  return true;
}

bool readChars(const Json& root, const char* name, std::vector<char16_t>& out, std::string& error) {
  const Json& a = root[name];
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t c = u'\0';
    if (!a[i].is_string() || !singleChar(a[i].get<std::string>(), c)) {
      error = std::string("\"") + name + "\" element " + std::to_string(i) + " is not one character";
      return false;
    }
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
  if (!intMember(obj, "type", p.type, error, where) || !intMember(obj, "surfaceColor", p.surfaceColor, error, where) ||
      !intMember(obj, "bonusType", p.bonusType, error, where) || !intMember(obj, "pos.x", p.pos.x, error, where) ||
      !intMember(obj, "pos.y", p.pos.y, error, where) || !intMember(obj, "indexChar.i", p.letterIndex, error, where))
    return std::nullopt;
  const std::string cell = p.pos.ToPosKey();
  if (!hasClass(p.type)) {
    error = "the piece at " + cell + " is of the kind " + std::to_string(p.type) + ", which has no piece class";
    return std::nullopt;
  }
  if (!p.pos.isOnBoard()) {
    error = "the piece cell " + cell + " is not on the board";
    return std::nullopt;
  }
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
    p.letterIndex = -1;
  }
  return p;
}

}  // namespace boardcore
