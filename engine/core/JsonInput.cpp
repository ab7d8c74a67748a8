/*
 * Takes untrusted text through an optional repair, a size check and a depth-guarded parse, in that
 * order. The repair rewrites only the insides of strings and hands back nothing when no change was
 * needed, so good text is parsed from the caller's own buffer. Both parse functions share one
 * template, which reports a refusal as a discarded value plus an error text. No state is kept
 * between calls.
 */
#include "engine/core/JsonInput.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {

// Not derived from std::exception, so it needs its own handler in parseWithin, which gives it its
// own message.
struct TooDeep {};

template <typename Json>
Json parseWithin(std::string_view text, const JsonLimits& limits, std::string& error) {
  if (text.size() > limits.maxBytes) {
    error = fmt::format("the text of {} bytes passes the limit of {}", text.size(), limits.maxBytes);
    return Json(Json::value_t::discarded);
  }
  // The callback sees each array and object as it opens, at the depth it opens at, before anything is nested in it;
  // throwing stops the parse at once.
  const int maxDepth = limits.maxDepth;
  // Depth counts from 0: with maxDepth 2, "[[1]]" opens at 0 and 1 and passes, while the third
  // bracket of "[[[1]]]" opens at 2 and throws.
  auto guard = [maxDepth](int depth, nlohmann::json::parse_event_t event, Json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= maxDepth)
      throw TooDeep{};
    return true;
  };
  try {
    // The final false makes a syntax error come back as a discarded value instead of an exception.
    Json j = Json::parse(text.begin(), text.end(), guard, false);
    if (j.is_discarded()) error = "the text is not JSON";
    return j;
  } catch (const TooDeep&) {
    error = fmt::format("the value nests deeper than {}", maxDepth);
  } catch (const std::exception& e) {
    error = e.what();
  }
  return Json(Json::value_t::discarded);
}

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementEscape = "\\uFFFD";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of a "\uXXXX" escape at `at`, or -1.
int escapedUnit(std::string_view text, std::size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int d = hexDigit(text[i]);
    if (d < 0) return -1;
    unit = unit * 16 + d;
  }
  return unit;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b = byte(at);
  std::size_t n = 0;
  // These bounds apply to the second byte only. They narrow for lead bytes that could otherwise
  // spell a shorter character in a longer form (E0, F0) or pass U+10FFFF (F4).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + n > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = at + 2; i < at + n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return n;
}

}  // namespace

std::optional<std::string> replaceBadJsonText(std::string_view text) {
  std::string out;
  bool changed = false;
  bool inString = false;
  std::size_t copied = 0;  // text before this is in `out` already
  // Calls must come in ascending order of `at`, since each first copies the untouched stretch
  // since the last one.
  const auto replace = [&](std::size_t at, std::size_t length, std::string_view with) {
    if (!changed) out.reserve(text.size());
    changed = true;
    out.append(text.substr(copied, at - copied));
    out.append(with);
    copied = at + length;
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (!inString) {
      inString = c == '"';
      ++i;
      continue;
    }
    if (c == '"') {
      inString = false;
      ++i;
    } else if (c == '\\') {
      const int unit = escapedUnit(text, i);
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        const int next = escapedUnit(text, i + 6);
        if (next >= 0xDC00 && next <= 0xDFFF) {
          i += 12;
        } else {
          replace(i, 6, kReplacementEscape);
          i += 6;
        }
      } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        replace(i, 6, kReplacementEscape);
        i += 6;
      } else {
        i += 2;  // any other escape; the parser judges it
      }
    } else if (static_cast<unsigned char>(c) < 0x80) {
      ++i;
    } else if (const std::size_t n = utf8Length(text, i); n > 0) {
      i += n;
    } else {
      // Advances one byte only, so a cut-off sequence cannot swallow the closing quote.
      replace(i, 1, kReplacementUtf8);
      ++i;
    }
  }
  if (!changed) return std::nullopt;
  out.append(text.substr(copied));
  return out;
}

JsonParseResult parseJsonInput(std::string_view text, const JsonLimits& limits) {
  JsonParseResult r;
  if (limits.replaceBadText && text.size() <= limits.maxBytes) {
    if (const auto repaired = replaceBadJsonText(text)) {
      JsonLimits within = limits;
      // A bad byte grows to three: 10 bytes with one bad become 12, which a limit of 10 would
      // refuse.
      within.maxBytes = std::max(limits.maxBytes, repaired->size());
      r.value = parseWithin<nlohmann::json>(*repaired, within, r.error);
      return r;
    }
  }
  r.value = parseWithin<nlohmann::json>(text, limits, r.error);
  return r;
}

std::optional<nlohmann::ordered_json> parseOrderedJsonInput(std::string_view text, const JsonLimits& limits) {
  std::string error;
  auto j = parseWithin<nlohmann::ordered_json>(text, limits, error);
  if (!error.empty()) return std::nullopt;
  return j;
}

std::string jsonBrief(const nlohmann::json& j) {
  constexpr std::size_t shortText = 64;
  switch (j.type()) {
    case nlohmann::json::value_t::array: return fmt::format("(an array of {})", j.size());
    case nlohmann::json::value_t::object: return fmt::format("(an object of {} members)", j.size());
    case nlohmann::json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      if (s.size() <= shortText) return s;
      return fmt::format("(a text of {} bytes)", s.size());
    }
    // Only scalars other than strings remain here, and a discarded value prints as "<discarded>".
    default: return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace engine
