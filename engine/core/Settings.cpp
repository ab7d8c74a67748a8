/*
 * Holds the process-wide settings as one JSON object, filled from the settings file on the first
 * lookup unless a loader ran earlier. Lookups and set() go through ensureLoaded() first, and
 * either loader replaces the whole object instead of merging into it.
 */
#include "engine/core/Settings.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

Settings& Settings::shared() {
  static Settings s;
  return s;
}

void Settings::loadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("Settings::loadFile: cannot read " + path);
  // With exceptions off, malformed JSON comes back as a discarded value, which the next check
  // turns into the error.
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("Settings::loadFile: not a JSON object: " + path);
  values_ = std::move(j);
  loaded_ = true;
}

void Settings::loadJson(const nlohmann::json& values) {
  values_ = values.is_object() ? values : nlohmann::json::object();
  loaded_ = true;
}

void Settings::ensureLoaded() const {
  if (loaded_) return;
  // Set before the attempt, so an unreadable file is tried and logged once and later lookups run
  // on the values already held.
  loaded_ = true;
  try {
    const_cast<Settings*>(this)->loadFile(Paths::settingsFile());
  } catch (const std::exception& e) {
    Log::warning("{}", e.what());
  }
}

bool Settings::has(const std::string& key) const {
  ensureLoaded();
  return values_.contains(key);
}

std::string Settings::text(const std::string& key) const {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string())
    throw std::runtime_error("Settings::text: no text setting \"" + key + "\"");
  return it->get<std::string>();
}

std::string Settings::text(const std::string& key, const std::string& fallback) const {
  ensureLoaded();
  auto it = values_.find(key);
  return (it != values_.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

void Settings::set(const std::string& key, const std::string& value) {
  // Loading first keeps a later lazy load from wiping out this value.
  ensureLoaded();
  values_[key] = value;
}

}  // namespace engine
