/*
 * Gives the data tests a reversible cipher and a table source held in memory. SetUp installs both
 * and empties the caches, so a table read asks the loader for text from resources_ and FakeCipher
 * undoes what encipher did to it. The loader and the language source read members of the running
 * fixture, which is why TearDown must take them out again before the fixture is destroyed. Caches
 * are cleared at both ends so that no test sees tables parsed by another.
 */
#include "DataTestSupport.h"

#include <stdexcept>

namespace datatest {
namespace {
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Gives the 6-bit value of a Base64 character, or -1 for one outside the alphabet, which includes
// the padding sign.
int indexOf(char c) {
  for (int i = 0; i < 64; ++i)
    if (kAlphabet[i] == c) return i;
  return -1;
}
}  // namespace

std::string FakeCipher::base64Encode(std::string_view in) const {
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    // The casts stop bytes above 127 from being sign-extended over their neighbours. For "abc" v
    // is 0x616263, which splits into 24, 22, 9, 35 and gives "YWJj".
    unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
    for (int k = 3; k >= 0; --k) out += kAlphabet[(v >> (6 * k)) & 63];
  }
  if (i + 1 == in.size()) {
    unsigned v = (unsigned char)in[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> FakeCipher::base64Decode(std::string_view in) const {
  // Empty input passes this test and decodes to an empty string, not to nullopt.
  if (in.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < in.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = in[i + k];
      // Padding counts only in the last two places of the last group; anywhere else it reaches
      // indexOf and is refused.
      if (c == '=' && i + 4 == in.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      // A normal character after padding, as in "ab=c", is an error.
      if (pad) return std::nullopt;
      v[k] = indexOf(c);
      if (v[k] < 0) return std::nullopt;
    }
    unsigned x = v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3];
    out += char((x >> 16) & 255);
    if (pad < 2) out += char((x >> 8) & 255);
    if (pad < 1) out += char(x & 255);
  }
  return out;
}

std::string FakeCipher::desEncrypt(std::string_view data, std::string_view key, std::string_view) const {
  // The key in front makes the output key.size() bytes longer than the data. The key must not be
  // empty, because the loop takes a remainder by its size.
  std::string out(key);
  for (size_t i = 0; i < data.size(); ++i) out += char(data[i] ^ key[i % key.size()]);
  return out;
}

std::string FakeCipher::desDecrypt(std::string_view data, std::string_view key, std::string_view) const {
  // Data shorter than the key also fails here, since substr then gives a shorter view.
  if (data.substr(0, key.size()) != key) throw std::runtime_error("Padding is invalid and cannot be removed.");
  std::string out;
  for (size_t i = key.size(); i < data.size(); ++i) out += char(data[i] ^ key[(i - key.size()) % key.size()]);
  return out;
}

void DataTest::SetUp() {
  NSComTools::setCipher(std::make_shared<FakeCipher>());
  NSComTools::setTableKey("TESTKEY1", "123456789");
  NSTableReader::ReleaseAllCache();
  NSLocalize::resetTables();
  NSStatusCode::resetCache();
  NSStatusCode::setDownloadedCodesSource(nullptr);
  NSLocalize::setLanguageSource([this] { return language_; });
  NSTableReader::setTextLoader([this](const std::string& path) -> std::optional<std::string> {
    // Counted before the look-up, so a request for an absent resource counts as a load too.
    ++loadCount_[path];
    auto it = resources_.find(path);
    if (it == resources_.end()) return std::nullopt;
    return it->second;
  });
}

void DataTest::TearDown() {
  NSTableReader::setTextLoader(nullptr);
  NSTableReader::ReleaseAllCache();
  NSLocalize::setLanguageSource(nullptr);
  NSLocalize::resetTables();
  NSStatusCode::resetCache();
  NSStatusCode::setDownloadedCodesSource(nullptr);
  NSComTools::setCipher(nullptr);
  NSComTools::resetTableKey();
}

}  // namespace datatest
