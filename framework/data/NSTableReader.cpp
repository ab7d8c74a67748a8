/*
 * Turns table text into records and keeps the finished arrays. A request goes from the cache to
 * the loader, then through deciphering to parse, which splits lines and cells as views into the
 * text, fills one reused row and lets each new record read itself from it. A record receives the
 * reader too, so reading one table can start reading another on the same thread; the recursive
 * mutex and the loading_ stack exist for that. Matrices and plain string lists share the loading
 * step but not the record parse.
 */
#include "framework/data/NSTableReader.h"

#include <algorithm>

#include <cstring>
#include <stdexcept>

#include "framework/data/NSComTools.h"
#include "framework/data/NSEscape.h"
#include "framework/data/NSGameManager.h"

namespace {

// Length of the white-space character at the start of `s` (the characters a
// trimmed cell loses, Unicode included), or 0.
size_t leadingSpace(std::string_view s) {
  // The first byte is read unchecked, so the text must not be empty; trim tests this before each
  // call.
  const unsigned char c = static_cast<unsigned char>(s[0]);
  if (c < 0x80) return (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) ? 1 : 0;
  if (s.size() >= 2 && c == 0xC2) {
    const unsigned char d = static_cast<unsigned char>(s[1]);
    // These are U+0085 and U+00A0.
    return (d == 0x85 || d == 0xA0) ? 2 : 0;
  }
  if (s.size() >= 3) {
    const unsigned char d = static_cast<unsigned char>(s[1]), e = static_cast<unsigned char>(s[2]);
    if (c == 0xE1 && d == 0x9A && e == 0x80) return 3;  // U+1680
    // Covers U+2000 to U+200A, U+2028, U+2029 and U+202F.
    if (c == 0xE2 && d == 0x80 && (e <= 0x8A || e == 0xA8 || e == 0xA9 || e == 0xAF)) return 3;
    if (c == 0xE2 && d == 0x81 && e == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && d == 0x80 && e == 0x80) return 3;  // U+3000
  }
  return 0;
}

size_t trailingSpace(std::string_view s) {
  const unsigned char c = static_cast<unsigned char>(s.back());
  if (c < 0x80) return (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) ? 1 : 0;
  // UTF-8 can't be decoded backwards from one byte, so tails of two and then three bytes are
  // tried. For E3 80 80 the tail 80 80 matches nothing, then all three bytes match as U+3000.
  for (size_t len = 2; len <= 3 && len <= s.size(); ++len) {
    std::string_view tail = s.substr(s.size() - len);
    if (leadingSpace(tail) == len) return len;
  }
  return 0;
}

std::string_view trim(std::string_view s) {
  while (!s.empty()) {
    size_t n = leadingSpace(s);
    if (!n) break;
    s.remove_prefix(n);
  }
  while (!s.empty()) {
    size_t n = trailingSpace(s);
    if (!n) break;
    s.remove_suffix(n);
  }
  return s;
}

size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray continuation byte counts as one byte, so callers still move forward.
  return 1;
}

// A header name loses a leading non-ASCII character (a byte-order mark) or "?" and is then kept
// as it is; any other name is trimmed.
std::string cleanColumnName(std::string_view raw) {
  if (!raw.empty()) {
    const unsigned char c = static_cast<unsigned char>(raw[0]);
    if (c >= 0x80 || c == '?') {
      // For a byte-order mark, EF BB BF, the lead byte gives 3 and the name starts after it; for
      // "?id" the length is 1 and "id" remains.
      size_t n = utf8Length(c);
      return std::string(raw.substr(n < raw.size() ? n : raw.size()));
    }
  }
  return std::string(trim(raw));
}

// Lines end with LF, CR LF or CR; a final line break does not start another line.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const char* begin = text_.data() + pos_;
    const size_t left = text_.size() - pos_;
    const void* lf = std::memchr(begin, '\n', left);
    size_t len = lf ? static_cast<size_t>(static_cast<const char*>(lf) - begin) : left;
    // The search for CR stops at the LF already found, so whichever comes first ends the line. In
    // "a\r\nb" the LF is at 2 and the CR at 1: the line is "a", and the LF is then stepped over,
    // leaving the position at 3.
    const void* cr = std::memchr(begin, '\r', len);
    if (cr) {
      len = static_cast<size_t>(static_cast<const char*>(cr) - begin);
      pos_ += len + 1;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else {
      pos_ += len + (lf ? 1 : 0);
    }
    line = std::string_view(begin, len);
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Yields one more cell than there are tabs: "a\t\tb" gives "a", "" and "b", and an empty line
// gives one empty cell.
void splitTabs(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  const char* p = line.data();
  const char* end = p + line.size();
  while (true) {
    const void* tab = std::memchr(p, '\t', static_cast<size_t>(end - p));
    if (!tab) {
      out.emplace_back(p, static_cast<size_t>(end - p));
      return;
    }
    const char* t = static_cast<const char*>(tab);
    out.emplace_back(p, static_cast<size_t>(t - p));
    p = t + 1;
  }
}

struct LoaderState {
  std::mutex mutex;
  NSTableReader::TextLoader loader;
};
LoaderState& loaderState() {
  static LoaderState s;
  return s;
}

}  // namespace

NSTableReader& NSTableReader::current() {
  static NSTableReader reader;
  return reader;
}

void NSTableReader::setTextLoader(TextLoader loader) {
  auto& s = loaderState();
  std::lock_guard lock(s.mutex);
  s.loader = std::move(loader);
}

std::optional<std::string> NSTableReader::loadText(const std::string& path) {
  TextLoader loader;
  {
    auto& s = loaderState();
    std::lock_guard lock(s.mutex);
    // The loader is copied under the lock and called after it is released, so a slow loader, or
    // one that calls setTextLoader, does not block on this mutex.
    loader = s.loader;
  }
  return loader ? loader(path) : NSGameManager::loadAsset<std::string>(path);
}

std::string NSTableReader::loadAndDecipher(const std::string& source) {
  std::optional<std::string> stored = loadText(source);
  if (!stored) throw std::runtime_error("NSTableReader::LoadFromSourceOrCache: no table resource " + source);
  return NSComTools::DecryptDES(*stored);
}

NSEntityList NSTableReader::parse(const NSClassInfo& type, const std::string& source, std::string_view text) {
  // The static cast of each created record below relies on this check.
  if (!type.isA(NSEnity::staticClassInfo()) || !type.canCreate())
    throw std::logic_error("NSTableReader::LoadFromSourceOrCache: " + type.name() +
                           " is not a table record that can be created");
  LineReader lines(text);
  std::string_view line;
  if (!lines.next(line))
    throw std::runtime_error("NSTableReader::LoadFromSourceOrCache: " + source + " has no header line");

  std::vector<std::string_view> parts;
  splitTabs(line, parts);
  std::vector<std::string> names;
  names.reserve(parts.size());
  for (std::string_view p : parts) names.push_back(cleanColumnName(p));
  auto header = std::make_shared<const NSTableHeader>(std::move(names));
  const size_t columns = header->size();
  lines.next(line);  // the second line is never a record

  NSEntityList records;
  // One row serves all lines. Lines with another cell count are skipped, so each cell is
  // overwritten before a record reads it and nothing remains from the line before.
  NSTableRow row(header);
  std::string unescaped;
  while (lines.next(line)) {
    if (line.size() >= 2 && line[0] == '/' && line[1] == '/') continue;
    splitTabs(line, parts);
    // With three columns, a line needs exactly two tabs; one extra tab at the end drops it without
    // a message. An empty line has one cell, so it is dropped unless the table has a single
    // column.
    if (parts.size() != columns) continue;
    if (!header->duplicate().empty())
      throw std::runtime_error("NSTableReader::LoadFromSourceOrCache: the header of " + source + " names column " +
                               header->duplicate() + " twice");
    for (size_t i = 0; i < columns; ++i) {
      std::string_view cell = trim(parts[i]);
      // Cells without a backslash or "<" need no unescaping and stay views into the text, which
      // saves a copy.
      if (cell.find('\\') == std::string_view::npos && cell.find('<') == std::string_view::npos) {
        row.setCell(i, cell);
        continue;
      }
      unescaped.assign(cell.data(), cell.size());
      // The row takes its own copy because this buffer is reused for the next cell.
      if (NSEscape::parseInPlace(unescaped))
        row.setOwnedCell(i, unescaped);
      else
        row.setCell(i, cell);
    }
    auto record = std::static_pointer_cast<NSEnity>(type.create());
    record->unarchive(row, *this);
    records.push_back(std::move(record));
  }
  return records;
}

NSEntityArray NSTableReader::LoadFromSourceOrCache(const NSClassInfo& type, const std::string& source,
                                                   std::string_view text) {
  // Must be recursive: a record being read may call back into this method while the lock is held.
  std::lock_guard lock(mutex_);
  // The type name is part of the key because one source read as two record types gives two
  // different arrays.
  std::string key = source + type.name();
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // A column that refers to its own table, directly or through other tables, would read it again without end.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    std::string chain;
    for (const std::string& k : loading_) chain += k + " -> ";
    throw std::runtime_error("NSTableReader::LoadFromSourceOrCache: the table of " + type.name() +
                             " refers to itself through its columns (" + chain + key + ")");
  }
  loading_.push_back(key);
  // Removes the key on every way out, exceptions included. Otherwise a failed load would leave its
  // key behind and the next attempt would be reported as a cycle.
  struct Leave {
    std::vector<std::string>& loading;
    ~Leave() { loading.pop_back(); }
  } leave{loading_};
  NSEntityList records;
  if (text.empty()) {
    std::string plain = loadAndDecipher(source);
    records = parse(type, source, plain);
  } else {
    records = parse(type, source, text);
  }
  auto array = std::make_shared<const NSEntityList>(std::move(records));
  // A record's reading may have parsed this very key meanwhile; the first parse stays.
  auto [it, added] = cache_.emplace(std::move(key), array);
  return it->second;
}

void NSTableReader::ReleaseAllCache() {
  auto& r = current();
  std::lock_guard lock(r.mutex_);
  // Arrays already handed out stay alive through their shared pointers; the next request parses
  // the table again.
  r.cache_.clear();
}

// Only LF separates, so a CR stays at the end of its string, and "a\nb\n" gives "a", "b" and an
// empty string.
std::vector<std::string> NSTableReader::loadStrings(const std::string& source) {
  std::string text = loadAndDecipher(source);
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return out;
}

std::shared_ptr<const std::vector<std::vector<float>>> NSTableReader::LoadMatrix(const std::string& source, int start) {
  auto& r = current();
  std::lock_guard lock(r.mutex_);
  if (auto it = r.cacheMatrix_.find(source); it != r.cacheMatrix_.end()) return it->second;
  std::string text = loadAndDecipher(source);
  LineReader lines(text);
  std::string_view line;
  for (int i = 0; i < start && lines.next(line); ++i) {
  }
  auto matrix = std::make_shared<std::vector<std::vector<float>>>();
  std::vector<std::string_view> parts;
  // The same number skips lines and leading cells: with start 1, the first line is dropped and
  // "x\t1\t2" becomes {1, 2}. A line with no cells past that position still adds an empty row.
  const size_t first = start > 0 ? static_cast<size_t>(start) : 0;
  while (lines.next(line)) {
    if (line.empty() || (line.size() >= 2 && line[0] == '/' && line[1] == '/')) continue;
    splitTabs(line, parts);
    std::vector<float> row;
    for (size_t i = first; i < parts.size(); ++i) row.push_back(NSConvert::toFloat(parts[i]));
    matrix->push_back(std::move(row));
  }
  // Stored only after the last row, so an exception on the way leaves no partial matrix.
  r.cacheMatrix_.emplace(source, matrix);
  return matrix;
}
