/*
 * Replaces sprite tags in a string by one placeholder character each and lists what the tags held.
 * create() walks the matches from left to right, copying the plain text between them and recording
 * each tag's path, size and position in the resulting text. Positions count code points, while the
 * regex offsets count bytes, so characters() converts between them.
 */
#include "framework/ui/NSRichTextParagraph.h"

// Must be defined before pcre2.h is included; it selects the 8-bit functions that UTF-8 text
// needs.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <charconv>
#include <limits>

#include "engine/core/Log.h"

namespace {

// Group 1 is the path, group 2 the whole size part and group 3 its digits; the code below reads
// them by number.
constexpr const char* kPattern = R"(<sprite=(?<path>[^\s>]+)\s*(size=(?<size>\d+))*[^>/]*/>)";

struct Pattern {
  pcre2_code* code = nullptr;
  Pattern() {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                         PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &error, &offset, nullptr);
    if (!code) engine::Log::error("NSRichTextParagraph: the tag pattern does not compile ({})", error);
  }
  ~Pattern() { pcre2_code_free(code); }
};

const Pattern& pattern() {
  // Compiled once on first use and shared by later calls.
  static const Pattern p;
  return p;
}

// Characters (code points) in the UTF-8 bytes [from, to).
int characters(const std::string& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from; i < to; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

int sizeValue(const std::string& digits) {
  int v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // Too many digits overflow, and with PCRE2_UCP digits of other scripts match too, which
  // from_chars cannot read; both give the largest int.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::numeric_limits<int>::max();
  return v;
}

}  // namespace

std::unique_ptr<NSRichTextParagraph> NSRichTextParagraph::create(const std::string& str) {
  const pcre2_code* code = pattern().code;
  if (!code || str.find('<') == std::string::npos) return nullptr;
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
  auto para = std::make_unique<NSRichTextParagraph>();
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(str.data());
  size_t pos = 0, copied = 0;
  // How many characters the replacements have removed so far.
  int sum = 0;
  size_t counted = 0;  // bytes whose characters are in countedChars
  int countedChars = 0;
  uint32_t options = 0;
  while (pos <= str.size()) {
    int rc = pcre2_match(code, subject, str.size(), pos, options, md, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    // A match error, such as invalid UTF-8, gives up the whole text, not just one tag.
    if (rc < 0) {
      PCRE2_UCHAR message[120];
      pcre2_get_error_message(rc, message, sizeof message);
      engine::Log::warning("NSRichTextParagraph::create: text not parsed: {}", reinterpret_cast<char*>(message));
      pcre2_match_data_free(md);
      return nullptr;
    }
    options = PCRE2_NO_UTF_CHECK;  // checked by the first match
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    size_t start = ov[0], end = ov[1];
    NSRichTextItem item;
    item.path = str.substr(ov[2], ov[3] - ov[2]);
    // rc is one more than the highest group that matched, so above 3 means that the size digits
    // exist.
    if (rc > 3 && ov[6] != PCRE2_UNSET) item.size = sizeValue(str.substr(ov[6], ov[7] - ov[6]));
    // Only the bytes since the last tag are counted, so the string is not recounted from its start
    // for each match.
    countedChars += characters(str, counted, start);
    int matchStart = countedChars;
    int matchLength = characters(str, start, end);
    countedChars += matchLength;
    counted = end;
    // Take "a", an 11-character tag, "b" and another such tag: the second starts at 13, the first
    // removed 10, so its placeholder is at 3.
    item.positionIndex = matchStart - sum;
    sum += matchLength - 1;
    para->sprites.push_back(std::move(item));
    para->text.append(str, copied, start - copied);
    para->text += ReplaceChar;
    copied = end;
    pos = end > start ? end : end + 1;
  }
  pcre2_match_data_free(md);
  if (para->sprites.empty()) return nullptr;
  // The text after the last tag is still to be copied.
  para->text.append(str, copied, std::string::npos);
  return para;
}
