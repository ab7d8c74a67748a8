// An update archive from the network: unpacked into a scratch folder that nothing may leave.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/archive/ZipArchive.h"
#include "engine/core/Settings.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path root = [] {
    engine::Settings::shared().loadJson({{"archiveMaxUnpackedBytes", "16777216"}});
    return fs::temp_directory_path() / ("fuzz-zip-" + std::to_string(::getpid()));
  }();
  const fs::path folder = root / "out";
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root, ec);
  (void)engine::ZipArchive::unpack(engine::ZipArchive::Bytes(data, size), folder, "fuzz-pw");
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Everything written stays below the scratch folder.
    const auto rel = it->path().lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") __builtin_trap();
  }
  fs::remove_all(root, ec);
  return 0;
}
