#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding).
#include "engine/crypto/Bytes.h"

namespace engine {

class Base64 {
 public:
  static std::string encode(ByteView bytes);
  // Whitespace (space, tab, CR, LF) is ignored; anything else outside the
  // alphabet, misplaced padding or a length that is not whole quads throws CryptoError.
  static Bytes decode(std::string_view text);
  // The same rules as decode, without throwing.
  static bool isValid(std::string_view text);
};

}  // namespace engine
