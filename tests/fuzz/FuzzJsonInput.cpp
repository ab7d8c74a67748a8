// Outside JSON: the limits hold, and whatever parses can be read as integers, described and written back.
#include <cstddef>
#include <cstdint>

#include "engine/core/JsonInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::JsonParseResult r = engine::parseJsonInput(text, {16, std::size_t{1} << 16});
  if (!r.ok()) return 0;
  (void)engine::jsonBrief(r.value);
  (void)r.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (r.value.is_structured())
    for (const auto& e : r.value) {
      (void)engine::jsonInteger<int>(e);
      (void)engine::jsonInteger<std::uint16_t>(e);
      (void)engine::jsonInteger<std::int64_t>(e);
    }
  (void)engine::parseOrderedJsonInput(text, {16, std::size_t{1} << 16});
  return 0;
}
