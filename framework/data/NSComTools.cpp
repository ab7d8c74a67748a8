/*
 * Converts table texts between plain and stored form and offers the MD5 and byte helpers. Reading
 * runs from trimming through Base64 and DES to a UTF-8 check; writing runs DES, then Base64. The
 * primitives come from a replaceable cipher object and the key from an override or the settings;
 * both replacements live in one mutex-guarded state. The lock is held only while fetching them,
 * not while ciphering.
 */
#include "framework/data/NSComTools.h"

#include <cctype>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Utf8.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Des.h"
#include "engine/crypto/Md5.h"

namespace {

class EngineCipher final : public NSTableCipher {
 public:
  // A decoding failure becomes an empty optional instead of an exception, which lets DecryptDES()
  // tell a plain text from a stored one that fails to decipher.
  std::optional<std::string> base64Decode(std::string_view text) const override {
    try {
      return engine::toText(engine::Base64::decode(text));
    } catch (const engine::CryptoError&) {
      return std::nullopt;
    }
  }
  std::string base64Encode(std::string_view bytes) const override { return engine::Base64::encode(bytes); }
  std::string desDecrypt(std::string_view data, std::string_view key, std::string_view iv) const override {
    return engine::toText(engine::Des::decryptCbc(data, key, iv));
  }
  std::string desEncrypt(std::string_view data, std::string_view key, std::string_view iv) const override {
    return engine::toText(engine::Des::encryptCbc(data, key, iv));
  }
  std::string md5Hex(std::string_view data) const override { return engine::Md5::hex(data); }
};

struct State {
  std::mutex mutex;
  std::shared_ptr<const NSTableCipher> cipher;
  // Key and IV are one pair so that they are replaced together; empty means the settings apply.
  std::optional<std::pair<std::string, std::string>> key;
};
State& state() {
  static State s;
  return s;
}

std::pair<std::string, std::string> tableKey() {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Returns a copy, so a later setTableKey() cannot change a key in use.
    if (s.key) return *s.key;
  }
  auto& settings = engine::Settings::shared();
  return {settings.text("tableDesKey"), settings.text("tableDesIV")};
}

// The DES key is the key text's 8 bytes; of the IV text the first 8 bytes are used.
std::string ivBytes(const std::string& iv) { return iv.substr(0, 8); }

// Stored texts are one Base64 line (possibly wrapped). A text holding blanks or tabs inside is a
// plain table whatever its letters, so it is never mistaken for Base64.
std::string_view storedForm(std::string_view text) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && ws(text.front())) text.remove_prefix(1);
  while (!text.empty() && ws(text.back())) text.remove_suffix(1);
  // The result is a view into the caller's text, which must outlive it.
  return text;
}
bool hasInnerBlanks(std::string_view text) {
  // Line breaks are not counted, since wrapped Base64 contains them.
  return text.find(' ') != std::string_view::npos || text.find('\t') != std::string_view::npos;
}

constexpr uint8_t kScramble = 0x5A;
constexpr int kScrambleBound = 64;
constexpr int kScrambleStep = 4;

}  // namespace

void NSComTools::setCipher(std::shared_ptr<const NSTableCipher> c) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.cipher = std::move(c);
}

std::shared_ptr<const NSTableCipher> NSComTools::cipher() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // The engine's cipher is made on first need, so setCipher(nullptr) brings it back. Returning a
  // shared_ptr keeps a cipher alive for a caller even if it is replaced meanwhile.
  if (!s.cipher) {
    s.cipher = std::make_shared<EngineCipher>();
  }
  return s.cipher;
}

void NSComTools::setTableKey(std::string key, std::string iv) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.key = std::make_pair(std::move(key), std::move(iv));
}

void NSComTools::resetTableKey() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.key.reset();
}

std::string NSComTools::DecryptDES(std::string_view text) {
  auto c = cipher();
  std::string_view stored = storedForm(text);
  std::optional<std::string> bytes;
  if (!hasInnerBlanks(stored)) bytes = c->base64Decode(stored);
  if (!bytes) {
    engine::Log::error("CCComTools::DecryptDES: {0}", "The input is not a valid Base-64 string.");
    // Returns the original text, including the outer blanks that were trimmed for decoding.
    return std::string(text);
  }
  std::string plain;
  try {
    // The key is fetched inside the try, so an exception from reading the settings is also
    // reported as NSDecipherError.
    auto [key, iv] = tableKey();
    plain = c->desDecrypt(*bytes, key, ivBytes(iv));
  } catch (const std::exception& e) {
    engine::Log::error("CCComTools::DecryptDES: {0}", e.what());
    throw NSDecipherError(std::string("CCComTools::DecryptDES: ") + e.what());
  }
  // With a wrong key the padding can still come out valid by chance, so the text itself is checked
  // too.
  if (!engine::isValidUtf8(plain)) {
    const char* why = "The deciphered text is not UTF-8 (wrong key or damaged data).";
    engine::Log::error("CCComTools::DecryptDES: {0}", why);
    throw NSDecipherError(std::string("CCComTools::DecryptDES: ") + why);
  }
  return plain;
}

std::string NSComTools::encryptTable(std::string_view text) {
  auto c = cipher();
  auto [key, iv] = tableKey();
  return c->base64Encode(c->desEncrypt(text, key, ivBytes(iv)));
}

std::string NSComTools::EncryptDES(std::string_view text) {
  try {
    return encryptTable(text);
  } catch (const std::exception& e) {
    engine::Log::error("CCComTools::EncryptDES: {0}", e.what());
    return std::string(text);
  }
}

std::string NSComTools::GetMD5(std::string_view text) {
  std::string hex = cipher()->md5Hex(text);
  // The cast to unsigned char is needed because toupper() is undefined for negative char values.
  for (char& ch : hex) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return hex;
}

void NSComTools::Encypt(std::vector<uint8_t>& bytes) {
  // XOR is its own inverse, so a second call restores the bytes: 0x0F becomes 0x55, then 0x0F
  // again.
  for (uint8_t& b : bytes) b ^= kScramble;
}

uint8_t NSComTools::getSamKeyValue(uint8_t value, int index) {
  // Changes the value only at indices 0, 4, 8 and so on up to 60; negative indices and those from
  // 64 on leave it as it is.
  if (index >= 0 && index < kScrambleBound && index % kScrambleStep == 0) return value ^ kScramble;
  return value;
}
