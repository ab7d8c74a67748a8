#pragma once
// A resource bundle: a zip archive of resources by resource path, downloaded
// with an update. Opened from a file; assets are read by name (with or without
// the file's extension). Closing keeps what was already loaded from it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Bundle {
 public:
  // Null (and an error logged) when the file is missing or not a readable archive.
  static std::unique_ptr<Bundle> open(const std::string& file);
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  const std::string& file() const { return file_; }
  const std::vector<std::string>& names() const { return names_; }
  bool contains(const std::string& path) const;
  // Null when absent or unreadable (after close, only what was loaded before).
  std::optional<std::vector<uint8_t>> loadBytes(const std::string& path);
  std::optional<std::string> loadText(const std::string& path);
  void close();
  bool isOpen() const { return archive_ != nullptr; }

 private:
  Bundle() = default;
  std::optional<std::string> entryFor(const std::string& path) const;

  std::string file_;
  void* archive_ = nullptr;  // zip_t
  std::vector<std::string> names_;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> loaded_;
};

}  // namespace engine
