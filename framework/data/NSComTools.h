#pragma once
// The table cipher: table texts are stored as the Base64 of their DES-CBC
// (PKCS#7) ciphertext under the deployment's table key and IV (the settings
// "tableDesKey" and "tableDesIV"). Also MD5 and two byte scramblers.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/NSTableCipher.h"

// A text that is Base64 but does not decipher (wrong key, bad padding, damaged data).
class NSDecipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NSComTools {
 public:
  // Deciphers a stored table text. A text that is not Base64 at all is taken as plain text:
  // logged as "CCComTools::DecryptDES: ..." and returned unchanged. A Base64 text that does not
  // decipher to UTF-8 text is logged the same way and throws NSDecipherError.
  static std::string DecryptDES(std::string_view text);
  // Enciphers a text; on failure logs "CCComTools::EncryptDES: ..." and returns it unchanged.
  static std::string EncryptDES(std::string_view text);
  // Enciphers a text; throws on failure (for tools that must not write plain text by mistake).
  static std::string encryptTable(std::string_view text);
  // 32 upper-case hexadecimal digits.
  static std::string GetMD5(std::string_view text);
  static void Encypt(std::vector<uint8_t>& bytes);
  static uint8_t getSamKeyValue(uint8_t value, int index);

  // The table key and IV: the deployment settings unless set here (tests, the cipher tool).
  static void setTableKey(std::string key, std::string iv);
  // Back to the deployment settings.
  static void resetTableKey();
  // The cipher primitives: the engine's, unless set here.
  static void setCipher(std::shared_ptr<const NSTableCipher> cipher);
  static std::shared_ptr<const NSTableCipher> cipher();
};
