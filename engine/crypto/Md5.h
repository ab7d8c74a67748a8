#pragma once
// MD5 digests as lower-case hex (file fingerprints, not security).
#include "engine/crypto/Bytes.h"

#include <filesystem>

namespace engine {

class Md5 {
 public:
  static std::string hex(ByteView bytes);
  // Throws CryptoError naming the file when it cannot be read.
  static std::string hexOfFile(const std::filesystem::path& file);
};

}  // namespace engine
