#pragma once
// Ed25519 verification of detached signatures: downloaded update archives,
// the bundle list and the patch file are checked against the publisher's key.
#include "engine/crypto/Bytes.h"

namespace engine {

class Ed25519 {
 public:
  static constexpr std::size_t kPublicKeySize = 32;
  static constexpr std::size_t kSignatureSize = 64;

  // `publicKey` is the raw 32-byte key or a PEM "PUBLIC KEY" text. A malformed
  // key throws CryptoError; a signature that does not match (or has the wrong
  // length) answers false.
  static bool verify(ByteView message, ByteView signature, ByteView publicKey);
  // Reads a key as written in a setting: 64 hex digits or PEM text. Answers the
  // raw 32 bytes; throws CryptoError when it is neither.
  static Bytes publicKeyFromText(std::string_view text);
};

}  // namespace engine
