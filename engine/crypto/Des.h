#pragma once
// Single DES in CBC mode with PKCS#7 padding: the cipher of the configuration
// tables and of the game-server payloads. Safe to call from any thread.
#include "engine/crypto/Bytes.h"

namespace engine {

class Des {
 public:
  static constexpr std::size_t kKeySize = 8;
  static constexpr std::size_t kBlockSize = 8;

  // `key` must be exactly 8 bytes; `iv` at least 8 bytes, of which the first 8
  // are used (the table setting holds a longer text). Throws CryptoError.
  static Bytes encryptCbc(ByteView plain, ByteView key, ByteView iv);
  // Throws CryptoError when the cipher text is not whole blocks or its padding
  // is wrong (the usual sign of a wrong key).
  static Bytes decryptCbc(ByteView cipher, ByteView key, ByteView iv);
};

}  // namespace engine
