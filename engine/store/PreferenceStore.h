#pragma once
// The key/value preference store of texts: every local record of the game lives
// here. One JSON object file in a folder (the user's data folder for the shared
// store), replaced atomically on each save so a crash never leaves half a file.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* kDefaultFileName = "prefs.json";
  // A store file larger than this is not read (it is kept aside as damaged).
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  // The store of the user's data folder (Paths::dataDir()), opened on first use.
  static PreferenceStore& shared();
  // Drops the shared store (unsaved changes are lost); the next shared() opens
  // the store of Paths::dataDir() as it is then. For tests that switch folders.
  static void resetShared();

  // Opens the store file `fileName` in `folder`. A missing file starts empty; a
  // corrupt one, or anything not a regular file in its place, is moved aside to "<file>.<timestamp>.corrupt" and the
  // store starts empty; a leftover temporary file of an interrupted save is removed.
  explicit PreferenceStore(std::string folder, std::string fileName = kDefaultFileName);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  std::string getString(const std::string& key, const std::string& defaultValue = std::string()) const;
  // Throws std::invalid_argument when the key or the value is not valid UTF-8.
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();
  // Writes every entry to disk: a temporary file in the same folder, flushed to
  // the device, then renamed over the old file. Returns false (and logs why)
  // when the file could not be written; the entries stay in memory.
  bool save();

  std::string filePath() const;
  std::string temporaryPath() const;
  std::size_t size() const;

 private:
  void load();
  void moveAside(const std::string& reason);

  mutable std::mutex mutex_;
  std::string folder_;
  std::string fileName_;
  std::map<std::string, std::string> values_;
  // Set when a damaged file could not be moved aside: saving would destroy it.
  bool blocked_ = false;
};

}  // namespace engine
