// A server reply mapped into a record: the first line names the record class, the rest is the reply.
#include <cstddef>
#include <cstdint>

#include "engine/core/JsonInput.h"
#include "framework/data/NSClassInfo.h"
#include "framework/data/NSJsonEntity.h"
#include "framework/data/NSJsonMapping.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // For the input "Name\n{}" the class name is "Name" and the reply is "{}"; an input without a
  // newline is dropped.
  const std::size_t line = input.find('\n');
  if (line == std::string_view::npos) return 0;
  const NSClassInfo* type = NSClassInfo::byName(input.substr(0, line));
  if (!type || !type->canCreate()) return 0;
  engine::JsonParseResult reply = engine::parseJsonInput(input.substr(line + 1));
  if (!reply.ok()) return 0;
  try {
    std::shared_ptr<NSObj> record = type->create();
    // An NSJsonEntity reads the reply through its own unarchive(), other records through the
    // mapping for AsyncResponse. Both are written back for AsyncRequest, where the replace handler
    // keeps dump() from throwing on invalid UTF-8.
    if (auto* entity = dynamic_cast<NSJsonEntity*>(record.get()))
      entity->unarchive(reply.value);
    else
      NSJsonMapping::read(*record, reply.value, NSMark::AsyncResponse);
    (void)NSJsonMapping::write(*record, NSMark::AsyncRequest)
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception&) {
  }
  return 0;
}
