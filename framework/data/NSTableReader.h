#pragma once
// Reads configuration tables (tab-separated text: a header of column names, a
// skipped second line, one record per line) into arrays of records, and keeps
// each parsed array in a process-wide cache under its source plus the record
// type name; the first parse of a key is returned from then on. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/NSDataReader.h"
#include "framework/data/NSEnity.h"

class NSTableReader : public NSDataReader {
 public:
  // Where table texts come from: the text of a resource path, or nothing when it does not exist.
  using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;

  static NSTableReader& current();

  using NSDataReader::LoadFromSourceOrCache;
  // The parse, with the cache. An empty `text` loads and deciphers the resource at `source`.
  // A missing resource, a text without a header line, a header naming a column twice (at its
  // first data line), a text that is Base64 but does not decipher, or a failure while a record
  // reads its row throws std::runtime_error and caches nothing.
  NSEntityArray LoadFromSourceOrCache(const NSClassInfo& type, const std::string& source,
                                      std::string_view text) override;
  NSEntityArray LoadFromSourceOrCache(const NSClassInfo& type, const std::string& source) override {
    return LoadFromSourceOrCache(type, source, std::string_view());
  }
  NSEntityArray LoadFromSourceOrCache(const NSClassInfo& type) override {
    return LoadFromSourceOrCache(type, "Data/Tables/" + type.name());
  }

  // Empties the table cache (not the matrix cache).
  static void ReleaseAllCache();
  // The resource, deciphered, split at every LF.
  static std::vector<std::string> loadStrings(const std::string& source);
  // Rows of floats from the resource: the first `start` lines skipped, "//" lines skipped, cells
  // from position `start` on. Cached under the source for the process.
  static std::shared_ptr<const std::vector<std::vector<float>>> LoadMatrix(const std::string& source, int start);

  // The resource loader: NSGameManager::loadAsset (bundles first), unless set here.
  static void setTextLoader(TextLoader loader);
  static std::optional<std::string> loadText(const std::string& path);
  // Parses a plain table text into records of `type` (no cache, no deciphering).
  NSEntityList parse(const NSClassInfo& type, const std::string& source, std::string_view text);

 private:
  NSTableReader() = default;
  static std::string loadAndDecipher(const std::string& source);

  std::recursive_mutex mutex_;
  std::map<std::string, NSEntityArray, std::less<>> cache_;
  // The tables being read right now, outermost first: a column may lead back to one of them only through a cycle.
  std::vector<std::string> loading_;
  std::map<std::string, std::shared_ptr<const std::vector<std::vector<float>>>, std::less<>> cacheMatrix_;
};
