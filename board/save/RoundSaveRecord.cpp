#include "board/save/RoundSaveRecord.h"

#include <cmath>
#include <limits>
#include <set>

#include "board/Cap.h"
#include "board/CapKinds.h"
#include "board/CapMatchData.h"
#include "board/pets/Pet.h"

namespace {
using Json = nlohmann::ordered_json;

// A character of the word as UTF-8; characters outside the Basic Multilingual Plane never occur.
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

// The one character of a text (valid UTF-8, one code point in the Basic Multilingual Plane).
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

Json charArray(const std::vector<char16_t>& chars) {
  Json a = Json::array();
  for (char16_t c : chars) a.push_back(utf8Of(c));
  return a;
}

// A member read as a whole number: integers as they are, other numbers rounded half to even.
bool wholeNumber(const Json& v, int& out) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(u);
      return true;
    }
    const auto i = v.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (!v.is_number_float()) return false;
  const double r = std::nearbyint(v.get<double>());
  if (!std::isfinite(r) || r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(r);
  return true;
}

// An integer member of an element (pieces, cells, targets are written as integers).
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
}  // namespace

Json RoundSaveRecord::write(const CapMatchData& d) {
  Json j = Json::object();
  j["score"] = static_cast<double>(d.score);
  j["round"] = d.round;
  j["currentWord"] = d.currentWord;
  j["currentMoveCount"] = d.currentMoveCount;
  j["currentRemovedCount"] = d.currentRemovedCount;
  j["allDuration"] = d.allDuration;
  j["roundPlayDuration"] = d.roundPlayDuration;
  j["comboTimes"] = d.comboTimes;
  j["currentSteps"] = d.currentSteps;
  j["reachParameter1"] = d.reachParameter1;
  j["reachParameter2"] = d.reachParameter2;
  Json caps = Json::array();
  d.capDic.forEach([&caps](const std::string&, const engine::Handle<Cap>& h) {
    const Cap* c = h.get();
    if (!c) return;
    const bool letter = c->bonusType == CapBonusType::Letter;
    Json p = Json::object();
    p["type"] = static_cast<int>(c->type);
    p["surfaceColor"] = static_cast<int>(c->surfaceColor);
    p["bonusType"] = static_cast<int>(c->bonusType);
    p["pos.x"] = c->pos.x;
    p["pos.y"] = c->pos.y;
    p["indexChar.c"] = letter ? utf8Of(c->indexChar.c) : std::string();
    p["indexChar.i"] = letter ? c->indexChar.i : -1;
    caps.push_back(std::move(p));
  });
  j["capDic"] = std::move(caps);
  j["playingCharArray"] = charArray(d.playingCharArray);
  j["currentWordSpawnArray"] = charArray(d.currentWordSpawnArray);
  Json pets = Json::array();
  for (const auto& h : d.pets)
    if (const Pet* pet = h.get()) pets.push_back(Json{{"pos.x", pet->pos.x}, {"pos.y", pet->pos.y}});
  j["pets"] = std::move(pets);
  Json targets = Json::array();
  d.currentTargetDic.forEach([&targets](int kind, int count) {
    targets.push_back(Json{{"capColor", kind}, {"colorCount", count}});
  });
  j["currentTargetDic"] = std::move(targets);
  return j;
}

std::optional<RoundSaveRecord::Piece> RoundSaveRecord::readPiece(const Json& obj, std::string& error) {
  const std::string where = "a piece";
  if (!obj.is_object()) {
    error = "a piece is not an object";
    return std::nullopt;
  }
  Piece p;
  if (!intMember(obj, "type", p.type, error, where) || !intMember(obj, "surfaceColor", p.surfaceColor, error, where) ||
      !intMember(obj, "bonusType", p.bonusType, error, where) || !intMember(obj, "pos.x", p.pos.x, error, where) ||
      !intMember(obj, "pos.y", p.pos.y, error, where) || !intMember(obj, "indexChar.i", p.letterIndex, error, where))
    return std::nullopt;
  const std::string cell = p.pos.ToPosKey();
  if (!hasCapClass(p.type)) {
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

std::optional<RoundSaveRecord> RoundSaveRecord::read(const std::string& text, std::string& error) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the record is not a JSON object";
    return std::nullopt;
  }
  RoundSaveRecord r;
  struct Number {
    const char* name;
    int* field;
  };
  const Number numbers[] = {{"score", &r.score},
                            {"round", &r.round},
                            {"currentMoveCount", &r.currentMoveCount},
                            {"currentRemovedCount", &r.currentRemovedCount},
                            {"allDuration", &r.allDuration},
                            {"roundPlayDuration", &r.roundPlayDuration},
                            {"comboTimes", &r.comboTimes},
                            {"currentSteps", &r.currentSteps}};
  for (const Number& n : numbers) {
    auto it = root.find(n.name);
    if (it == root.end() || !wholeNumber(*it, *n.field)) {
      error = std::string("the member \"") + n.name + "\" is missing or not a number";
      return std::nullopt;
    }
  }
  struct Text {
    const char* name;
    std::string* field;
  };
  const Text texts[] = {{"currentWord", &r.currentWord},
                        {"reachParameter1", &r.reachParameter1},
                        {"reachParameter2", &r.reachParameter2}};
  for (const Text& t : texts) {
    auto it = root.find(t.name);
    if (it == root.end() || !it->is_string()) {
      error = std::string("the member \"") + t.name + "\" is missing or not a text";
      return std::nullopt;
    }
    *t.field = it->get<std::string>();
  }
  for (const char* name : {"capDic", "playingCharArray", "currentWordSpawnArray", "pets", "currentTargetDic"}) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) {
      error = std::string("the member \"") + name + "\" is missing or not an array";
      return std::nullopt;
    }
  }
  std::set<std::string> filled;
  for (const Json& obj : root["capDic"]) {
    std::optional<Piece> p = readPiece(obj, error);
    if (!p) return std::nullopt;
    if (!filled.insert(p->pos.ToPosKey()).second) {
      error = "the cell " + p->pos.ToPosKey() + " is given twice";
      return std::nullopt;
    }
    r.capDic.push_back(*p);
  }
  if (!readChars(root, "playingCharArray", r.playingCharArray, error) ||
      !readChars(root, "currentWordSpawnArray", r.currentWordSpawnArray, error))
    return std::nullopt;
  const Json& pets = root["pets"];
  for (const Json& obj : pets) {
    CapPosition cell;
    if (!obj.is_object()) {
      error = "a pet is not an object";
      return std::nullopt;
    }
    if (!intMember(obj, "pos.x", cell.x, error, "a pet") || !intMember(obj, "pos.y", cell.y, error, "a pet"))
      return std::nullopt;
    r.pets.push_back(cell);
  }
  // Only two or more elements make pets, from the first two; those must stand on pieces of the record.
  if (r.pets.size() > 1)
    for (size_t i = 0; i < 2; ++i)
      if (!filled.count(r.pets[i].ToPosKey())) {
        error = "the pet cell " + r.pets[i].ToPosKey() + " holds no piece of the record";
        return std::nullopt;
      }
  std::set<int> kinds;
  for (const Json& obj : root["currentTargetDic"]) {
    int kind = 0, count = 0;
    if (!obj.is_object()) {
      error = "a target is not an object";
      return std::nullopt;
    }
    if (!intMember(obj, "capColor", kind, error, "a target") || !intMember(obj, "colorCount", count, error, "a target"))
      return std::nullopt;
    if (count < 0) {
      error = "the target kind " + std::to_string(kind) + " has a count below 0";
      return std::nullopt;
    }
    if (!kinds.insert(kind).second) {
      error = "the target kind " + std::to_string(kind) + " is given twice";
      return std::nullopt;
    }
    r.currentTargetDic.emplace_back(kind, count);
  }
  return r;
}
