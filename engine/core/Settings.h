#pragma once
// Deployment settings: one JSON file of values that belong to a deployment
// rather than to the code (cipher keys and initialisation vectors, the update
// archive password, the publisher's verification key, hosts). Read once, on
// first use, from Paths::settingsFile(); tests may load their own.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Settings {
 public:
  static Settings& shared();

  // Replaces the values by those of a file; throws std::runtime_error with the
  // file name when it is missing or not a JSON object.
  void loadFile(const std::string& path);
  void loadJson(const nlohmann::json& values);

  // The text setting `key`; throws std::runtime_error naming the key (never the value) when absent.
  std::string text(const std::string& key) const;
  std::string text(const std::string& key, const std::string& fallback) const;
  bool has(const std::string& key) const;
  void set(const std::string& key, const std::string& value);

 private:
  void ensureLoaded() const;
  mutable bool loaded_ = false;
  mutable nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
