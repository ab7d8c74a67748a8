/*
 * Collects Chinese text from source files with a small hand-written scanner instead of a full C++
 * parser. textsUnder gathers and sorts the files and passes each one's content to textsOf, which
 * walks it once, skipping comments and character literals and joining neighbouring string
 * literals. A joined text is kept only if hasChinese finds a Chinese code point in it, and
 * directCall looks backwards from the opening quote for a lookup's name. No state is kept between
 * files, so line numbers start again at 1 in each.
 */
#include "SourceTexts.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace englishtest {

namespace {

// The code point at `i` of UTF-8 text, and how many bytes it takes.
char32_t decode(std::string_view s, size_t i, size_t& length) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length. A stray continuation byte (0x80 to 0xbf) counts as one byte,
  // so a caller stepping by `length` moves on even through malformed text.
  length = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
  if (length == 1 || i + length > s.size()) {
    length = 1;
    return b;
  }
  // The mask drops the length bits of the lead byte. For e4 b8 ad the length is 3 and the mask
  // 0x0f: 4, then 0x138, then 0x4e2d.
  char32_t c = b & (0x3f >> (length - 1));
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  return c;
}

std::string unescape(std::string_view body) {
  std::string out;
  for (size_t i = 0; i < body.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (body[i] != '\\' || i + 1 == body.size()) {
      out += body[i];
      continue;
    }
    const char e = body[++i];
    out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
  }
  return out;
}

// The lookup whose call opens right before `at`, if any.
std::string directCall(std::string_view content, size_t at) {
  size_t end = at;
  while (end > 0 && std::isspace(static_cast<unsigned char>(content[end - 1]))) --end;
  // Only a literal standing first after the parenthesis counts; a second argument has a comma
  // before it and gives an empty name.
  if (end == 0 || content[end - 1] != '(') return {};
  const std::string_view before = content.substr(0, end - 1);
  for (const char* name : {"localizeForCode", "localizeForUI", "localizeForHelp"}) {
    const std::string_view n(name);
    // Comparing the end of the text lets a prefix such as `gm_->` stand before the name.
    if (before.size() >= n.size() && before.substr(before.size() - n.size()) == n) return name;
  }
  return {};
}

}  // namespace

bool hasChinese(std::string_view text) {
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    const char32_t c = decode(text, i, n);
    // Ideographs only: the full stop U+3002 or the wide comma U+FF0C alone does not make a text
    // Chinese.
    if ((c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
        (c >= 0x20000 && c <= 0x2ffff))
      return true;
  }
  return false;
}

std::vector<SourceText> textsOf(std::string_view content, const std::string& name) {
  std::vector<SourceText> out;
  int line = 1;
  bool joining = false;  // the last token was a literal: a literal next to it continues it
  SourceText current;
  // The joined text is tested as a whole, so a Latin piece next to a Chinese one is kept with it.
  auto finish = [&] {
    if (joining && hasChinese(current.text)) out.push_back(current);
    joining = false;
  };
  for (size_t i = 0; i < content.size();) {
    const char c = content[i];
    // Blanks and comments leave `joining` alone, so literals spread over several lines still
    // become one text.
    if (c == '\n' || c == ' ' || c == '\t' || c == '\r') {
      line += c == '\n';
      ++i;
    } else if (content.compare(i, 2, "//") == 0) {
      i = content.find('\n', i);
      if (i == std::string_view::npos) i = content.size();
    } else if (content.compare(i, 2, "/*") == 0) {
      const size_t end = std::min(content.find("*/", i + 2), content.size());
      line += static_cast<int>(std::count(content.begin() + i, content.begin() + end, '\n'));
      i = end + 2;
    } else if (c == '\'') {
      // Character literals are stepped over so that a quote inside one, as in '"', does not open a
      // string.
      size_t j = i + 1;
      while (j < content.size() && content[j] != '\'') j += content[j] == '\\' ? 2 : 1;
      finish();
      i = j + 1;
    } else if (c == '"') {
      const bool raw = i > 0 && content[i - 1] == 'R';
      std::string body;
      size_t j = i + 1;
      if (raw) {
        const size_t open = content.find('(', j);
        // The closing mark repeats the delimiter: R"x( ends at )x". Escapes are not read in a raw
        // literal.
        const std::string close = ")" + std::string(content.substr(j, open - j)) + "\"";
        const size_t end = content.find(close, open);
        body = std::string(content.substr(open + 1, end - open - 1));
        j = end + close.size();
      } else {
        while (j < content.size() && content[j] != '"') j += content[j] == '\\' ? 2 : 1;
        body = unescape(content.substr(i + 1, j - i - 1));
        ++j;
      }
      // Place and lookup come from the first literal of a run; later ones add only their text.
      if (!joining) current = {"", name + ":" + std::to_string(line), directCall(content, i)};
      current.text += body;
      joining = true;
      line += static_cast<int>(std::count(content.begin() + i, content.begin() + std::min(j, content.size()), '\n'));
      i = j;
    } else {
      // Other code ends the run: "a" + "b" gives two separate texts.
      finish();
      ++i;
    }
  }
  finish();
  return out;
}

std::vector<SourceText> textsUnder(const std::filesystem::path& root, const std::vector<std::string>& folders) {
  std::vector<std::filesystem::path> files;
  for (const auto& folder : folders)
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder))
      if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
        files.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes the result the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<SourceText> out;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    auto texts = textsOf(content.str(), std::filesystem::relative(f, root).string());
    out.insert(out.end(), texts.begin(), texts.end());
  }
  return out;
}

}  // namespace englishtest
