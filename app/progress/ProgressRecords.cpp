/*
 * Shared reading and writing of progress records, each stored as JSON text under one preference
 * key. wrap() builds an object with a single array member, write() stores it, and readArray()
 * hands that array back, with missing or malformed records read as empty. The member readers then
 * take values from single elements and fall back instead of throwing on a wrong type.
 */
#include "app/progress/ProgressRecords.h"

#include <fmt/format.h>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/NSObj.h"

namespace ProgressRecords {

// Numbers are not zero-padded: 5 March 2024 at 07:04:09 gives "2024-3-5 7:4:9".
std::string timeFormatToString(const NSDateTime& dt) {
  return fmt::format("{}-{}-{} {}:{}:{}", dt.year(), dt.month(), dt.day(), dt.hour(), dt.minute(), dt.second());
}

NSDateTime parseTime(const std::string& text) {
  NSDateTime out;
  if (!text.empty() && NSDateTime::tryParse(text, out)) return out;
  return NSObj::default_time();
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN and infinities give 0, and
// values beyond the int range are clamped first, because casting them would be undefined.
int roundHalfEven(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(std::nearbyint(v));  // the default rounding mode rounds halves to even
}

void write(engine::PreferenceStore& store, const std::string& key, const nlohmann::ordered_json& record) {
  // The replace handler substitutes invalid UTF-8 bytes; with the default handler dump would throw
  // on them and nothing would be stored.
  store.setString(key, record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  if (!store.save())
    engine::Log::error("ProgressRecords::write: {} kept in memory only; the store could not be saved", key);
}

nlohmann::json readArray(const engine::PreferenceStore& store, const std::string& key, const std::string& member) {
  if (!store.hasKey(key)) return nlohmann::json::array();
  const std::string text = store.getString(key);
  if (text.empty()) return nlohmann::json::array();
  auto j = engine::parseJsonInput(text).value;
  if (!j.is_object() || !j.contains(member) || !j[member].is_array()) {
    engine::Log::error("ProgressRecords::readArray: the record {} is not an object holding \"{}\"; read as empty", key,
                       member);
    return nlohmann::json::array();
  }
  return j[member];
}

int intMember(const nlohmann::json& element, const char* name, int fallback) {
  auto it = element.find(name);
  if (it == element.end() || !it->is_number()) return fallback;
  // An integer with no int value gives the fallback, whereas a floating-point number that is too
  // large is clamped by roundHalfEven.
  if (it->is_number_integer()) return engine::jsonInteger<int>(*it).value_or(fallback);
  return roundHalfEven(it->get<double>());
}

std::string textMember(const nlohmann::json& element, const char* name) {
  auto it = element.find(name);
  return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
}

nlohmann::ordered_json wrap(const std::string& member, nlohmann::ordered_json elements) {
  nlohmann::ordered_json o;
  // Anything but an array becomes an empty one, keeping the shape that readArray accepts.
  o[member] = elements.is_array() ? std::move(elements) : nlohmann::ordered_json::array();
  return o;
}

void logDuplicateSingleRound(const std::string& typeName) {
  engine::Log::error("playerData.singleRoundDatas.ContainsKey:{}", typeName);
}

}  // namespace ProgressRecords
