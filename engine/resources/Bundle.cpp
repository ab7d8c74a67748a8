/*
 * Reads a zip archive through libzip. Opening it lists the entry names once; later requests match
 * a resource path against that list, unpack the entry and keep a copy under the path that was
 * asked for. Those copies are looked up before the archive, so they stay readable after it is
 * closed.
 */
#include "engine/resources/Bundle.h"

#include <zip.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Bundle> Bundle::open(const std::string& file) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!z) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    Log::error("Bundle::open: cannot open {}: {}", file, zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return nullptr;
  }
  std::unique_ptr<Bundle> b(new Bundle());
  b->file_ = file;
  b->archive_ = z;
  zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i)
    if (const char* name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0)) {
      std::string s(name);
      // A name ending in a slash is a folder entry, which has no content to load.
      if (!s.empty() && s.back() != '/') b->names_.push_back(s);
    }
  return b;
}

Bundle::~Bundle() { close(); }

std::optional<std::string> Bundle::entryFor(const std::string& path) const {
  // An entry of exactly that name wins over one that only adds an extension ("patch" before "patch.sig").
  for (auto& n : names_)
    if (n == path) return n;
  // The last dot counts only after the last slash, so a dot in a folder name starts no extension.
  // "Images/x.png" has its dot at index 8 and matches "Images/x", which is 8 characters long.
  for (auto& n : names_) {
    auto dot = n.rfind('.');
    auto slash = n.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && n.compare(0, dot, path) == 0 &&
        dot == path.size())
      return n;
  }
  return std::nullopt;
}

bool Bundle::contains(const std::string& path) const {
  for (auto& [n, bytes] : loaded_)
    if (n == path) return true;
  return entryFor(path).has_value();
}

std::optional<std::vector<uint8_t>> Bundle::loadBytes(const std::string& path) {
  for (auto& [n, bytes] : loaded_)
    if (n == path) return bytes;
  if (!archive_) return std::nullopt;
  auto entry = entryFor(path);
  if (!entry) return std::nullopt;
  auto* z = static_cast<zip_t*>(archive_);
  zip_stat_t st;
  if (zip_stat(z, entry->c_str(), 0, &st) != 0) return std::nullopt;
  zip_file_t* f = zip_fopen(z, entry->c_str(), 0);
  if (!f) {
    Log::error("Bundle::loadBytes: cannot read {} from {}: {}", *entry, file_, zip_strerror(z));
    return std::nullopt;
  }
  std::vector<uint8_t> out(static_cast<size_t>(st.size));
  zip_int64_t got = zip_fread(f, out.data(), out.size());
  zip_fclose(f);
  // A short read also counts as damage, and nothing is kept, so a later call tries again.
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
    Log::error("Bundle::loadBytes: {} in {} is damaged", *entry, file_);
    return std::nullopt;
  }
  loaded_.emplace_back(path, out);
  return out;
}

std::optional<std::string> Bundle::loadText(const std::string& path) {
  auto b = loadBytes(path);
  if (!b) return std::nullopt;
  return std::string(b->begin(), b->end());
}

void Bundle::close() {
  // Discarding frees the archive without writing to the file. The null pointer then makes a second
  // close, such as the destructor's, do nothing.
  if (archive_) zip_discard(static_cast<zip_t*>(archive_));
  archive_ = nullptr;
}

}  // namespace engine
