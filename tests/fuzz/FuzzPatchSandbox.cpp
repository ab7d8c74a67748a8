// A patch file: it runs within its caps, and every replacement it registers is called once.
#include <cstddef>
#include <cstdint>

#include "engine/patch/PatchRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PatchRuntime runtime({8u * 1024u * 1024u, 200'000});
  try {
    for (const std::string& name : runtime.run(text, "fuzz")) {
      try {
        (void)runtime.call(name, nlohmann::json::array({1, "text", nlohmann::json::object({{"gold", 5}})}));
      } catch (const engine::PatchError&) {
      }
    }
  } catch (const engine::PatchError&) {
  }
  return 0;
}
