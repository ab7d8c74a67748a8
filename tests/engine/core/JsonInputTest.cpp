// Outside JSON: nesting and size limits, and integers read exactly or refused.
#include <gtest/gtest.h>

#include "engine/core/JsonInput.h"

using namespace engine;

namespace {

// Wraps `inner` in `depth` pairs of brackets, so `nested(2)` gives "[[1]]".
std::string nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonInput, NestingAndSizeLimits) {
  struct Case {
    const char* name;
    std::string text;
    // Written in the cases as depth first, then size in bytes. Both limits are inclusive: four
    // levels pass under a depth of 4, and the five bytes of "[1,2]" pass under a size of 5, while
    // one trailing space makes six and is refused.
    JsonLimits limits;
    bool ok;
  };
  const Case cases[] = {
      {"plain", R"({"a":[1,{"b":2}]})", {}, true},
      {"atTheDepthLimit", nested(4), {4, 1000}, true},
      {"pastTheDepthLimit", nested(5), {4, 1000}, false},
      {"objectsCountToo", R"({"a":{"b":{"c":{"d":{}}}}})", {4, 1000}, false},
      {"hugeNesting", nested(200000), {}, false},
      {"atTheSizeLimit", "[1,2]", {8, 5}, true},
      {"pastTheSizeLimit", "[1,2] ", {8, 5}, false},
      {"notJson", "{oops", {}, false},
      {"empty", "", {}, false},
  };
  for (const Case& c : cases) {
    JsonParseResult r = parseJsonInput(c.text, c.limits);
    EXPECT_EQ(r.ok(), c.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.value.is_discarded(), !c.ok) << c.name;
    // The parser that keeps member order must accept and refuse exactly the same texts.
    EXPECT_EQ(parseOrderedJsonInput(c.text, c.limits).has_value(), c.ok) << c.name;
  }
}

TEST(JsonInput, IntegersAreExactOrRefused) {
  struct Case {
    const char* text;
    std::optional<int> asInt;
    std::optional<std::uint16_t> asPort;
    std::optional<std::int64_t> asLong;
  };
  // Several values are picked to expose a narrowing cast. 4294967496 is 2^32 + 200 and would turn
  // into a plausible 200 as a 32-bit int, and 65536 would wrap to 0 as a port. 9223372036854775808
  // is one past the largest signed 64-bit value. 2.0 is refused although it is whole, because it
  // is stored as a floating-point number.
  const Case cases[] = {
      {"200", 200, 200, 200},
      {"-1", -1, std::nullopt, -1},
      {"4294967496", std::nullopt, std::nullopt, 4294967496LL},
      {"2147483648", std::nullopt, std::nullopt, 2147483648LL},
      {"-2147483649", std::nullopt, std::nullopt, -2147483649LL},
      {"65536", 65536, std::nullopt, 65536},
      {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt},
      {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt},
      {"2.0", std::nullopt, std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt, std::nullopt},
      {"\"7\"", std::nullopt, std::nullopt, std::nullopt},
      {"[7]", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto j = nlohmann::json::parse(c.text);
    EXPECT_EQ(jsonInteger<int>(j), c.asInt) << c.text;
    EXPECT_EQ(jsonInteger<std::uint16_t>(j), c.asPort) << c.text;
    EXPECT_EQ(jsonInteger<std::int64_t>(j), c.asLong) << c.text;
  }
}

TEST(JsonInput, BriefNeverCarriesAWholeValue) {
  // Parsed by the library directly, since `parseJsonInput` refuses this depth under its default
  // limits. The brief must describe the outermost array alone, without walking or printing the
  // 200000 levels.
  const auto deep = nlohmann::json::parse(nested(200000));
  EXPECT_EQ(jsonBrief(deep), "(an array of 1)");
  EXPECT_EQ(jsonBrief(nlohmann::json::parse(R"({"a":1,"b":2})")), "(an object of 2 members)");
  EXPECT_EQ(jsonBrief(std::string(100, 'x')), "(a text of 100 bytes)");
  // Short text comes back as it is, without JSON quotes.
  EXPECT_EQ(jsonBrief("short"), "short");
  EXPECT_EQ(jsonBrief(42), "42");
}

}  // namespace

// Refused as it stands; read with U+FFFD in place of each bad unit when asked to replace bad text.
TEST(JsonInput, BadTextIsRefusedOrReplacedWhenAsked) {
  const struct {
    const char* name;
    std::string text;
    std::string replaced;  // the string value read when replacing
  } cases[] = {
      {"lone high surrogate", R"(["a\ud800b"])",
       "a\xEF\xBF\xBD"
       "b"},
      {"lone low surrogate", R"(["\udfff"])", "\xEF\xBF\xBD"},
      {"two high surrogates then a low", R"(["\ud800\ud800\udc00"])", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {"a stray continuation byte", "[\"a\x80\"]", "a\xEF\xBF\xBD"},
      {"an overlong encoding", "[\"\xC0\xAF\"]", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"an encoded surrogate", "[\"\xED\xA0\x80\"]", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a cut sequence at the end of a text", "[\"\xE4\xB8\"]", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  JsonLimits replacing;
  replacing.replaceBadText = true;
  for (const auto& c : cases) {
    // Without the replace option, each of these texts is an error.
    EXPECT_FALSE(parseJsonInput(c.text).ok()) << c.name;
    const JsonParseResult r = parseJsonInput(c.text, replacing);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
    // Replacement goes unit by unit: the two bytes C0 AF give two U+FFFD. Of two high surrogates
    // before a low one, only the first is replaced, and the second pairs up to form U+10000.
    EXPECT_EQ(r.value.at(0).get<std::string>(), c.replaced) << c.name;
  }
  // Valid text is read as it is, escapes and pairs included.
  const JsonParseResult fine = parseJsonInput(R"(["\\ud800", "\ud83d\ude00", "中"])", replacing);
  ASSERT_TRUE(fine.ok());
  EXPECT_EQ(fine.value, nlohmann::json({"\\ud800", "\xF0\x9F\x98\x80", "中"}));
}
