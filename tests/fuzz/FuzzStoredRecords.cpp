// A stored local record as the store hands it back: read, or refused and rebuilt, never trusted.
#include <cstddef>
#include <cstdint>

#include "app/progress/ProgressRecords.h"
#include "app/records/LocalRecords.h"
#include "engine/core/JsonInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto s = LocalSettingsData::fromStored(text)) (void)s->toStored().dump();
  if (auto s = LocalSystemData::fromStored(text))
    (void)s->toStored().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const nlohmann::json j = engine::parseJsonInput(text).value;
  if (j.is_object())
    for (const auto& [member, value] : j.items())
      if (value.is_array())
        for (const auto& e : value) {
          (void)ProgressRecords::intMember(e, "round", 0);
          (void)ProgressRecords::textMember(e, "scoreTime");
        }
  return 0;
}
