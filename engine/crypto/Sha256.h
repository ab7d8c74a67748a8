#pragma once
// SHA-256 digests as lower-case hex: what a publisher's signature binds an
// update archive's bytes by.
#include "engine/crypto/Bytes.h"

namespace engine {

class Sha256 {
 public:
  static constexpr std::size_t kHexSize = 64;
  static std::string hex(ByteView bytes);
};

}  // namespace engine
