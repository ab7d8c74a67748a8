#pragma once
// JSON that comes from outside (server bodies, deciphered payloads, HTTP replies, stored values, hook answers) is
// parsed here: nesting deeper than a limit and texts longer than a limit are refused before anything recurses into
// them, and JSON numbers become C++ integers only when they fit exactly.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  // Arrays and objects nested inside each other; the game's own data stays far below.
  int maxDepth = 128;
  // The Pomelo frame carries at most 16 MiB; stored values and HTTP replies are far smaller.
  std::size_t maxBytes = std::size_t{16} << 20;
  // Texts inside the value that are not valid Unicode (a lone UTF-16 surrogate escape, a byte that is no UTF-8)
  // read with U+FFFD in their place instead of refusing the whole value; a reply with one bad name keeps the rest.
  bool replaceBadText = false;
};

struct JsonParseResult {
  nlohmann::json value;  // discarded when the text was refused
  std::string error;     // why it was refused; empty on success
  bool ok() const { return error.empty(); }
};

// `text` with every lone surrogate escape and every ill-formed UTF-8 sequence inside its strings replaced by U+FFFD,
// or nothing when there is none.
std::optional<std::string> replaceBadJsonText(std::string_view text);

// Parses `text` within `limits`. Never throws for bad input: the result says why it was refused.
JsonParseResult parseJsonInput(std::string_view text, const JsonLimits& limits = {});
// The same, keeping member order.
std::optional<nlohmann::ordered_json> parseOrderedJsonInput(std::string_view text, const JsonLimits& limits = {});

// The value when `j` is a JSON integer that `T` holds exactly; nothing for other numbers, other types and values
// out of range (2^64 - 1 never reads as -1, 4294967496 never as 200).
template <typename T, typename Json>
std::optional<T> jsonInteger(const Json& j) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (j.is_number_unsigned()) {
    const auto v = j.template get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.template get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    } else {
      if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    }
    return static_cast<T>(v);
  }
  return std::nullopt;
}

// A short description of a value for error logs: its scalar text when short, otherwise its type and size, so a log
// line never carries a whole (possibly huge or deeply nested) value.
std::string jsonBrief(const nlohmann::json& j);

}  // namespace engine
