#pragma once
// The cipher primitives the table reader needs (Base64 and DES-CBC with
// PKCS#7), behind an interface so that the reader does not depend on how they
// are provided; NSComTools uses the engine's implementation unless one is set.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NSTableCipher {
 public:
  virtual ~NSTableCipher() = default;
  // The bytes, or nothing when the text is not Base64 (standard alphabet, padded).
  virtual std::optional<std::string> base64Decode(std::string_view text) const = 0;
  virtual std::string base64Encode(std::string_view bytes) const = 0;
  // DES-CBC with PKCS#7 padding; the key and IV are 8 bytes each. Throw std::exception on
  // failure (wrong length, bad padding).
  virtual std::string desDecrypt(std::string_view data, std::string_view key, std::string_view iv) const = 0;
  virtual std::string desEncrypt(std::string_view data, std::string_view key, std::string_view iv) const = 0;
  // MD5 digest as 32 hexadecimal digits (either case).
  virtual std::string md5Hex(std::string_view data) const = 0;
};
