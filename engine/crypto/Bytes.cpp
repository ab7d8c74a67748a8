/*
 * Turns bytes into lower-case hex and parses hex of either case back, two digits per byte with the
 * high half first.
 */
#include "engine/crypto/Bytes.h"

namespace engine {

std::string toHex(ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(kDigits[bytes.data()[i] >> 4]);
    out.push_back(kDigits[bytes.data()[i] & 0x0f]);
  }
  return out;
}

namespace {
// The -1 lies outside 0 to 15, so the caller can tell a bad character from a digit.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Bytes fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) throw CryptoError("engine::fromHex: odd number of hex digits");
  Bytes out(hex.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    int hi = hexValue(hex[2 * i]);
    int lo = hexValue(hex[2 * i + 1]);
    // The offset points at the first wrong character of the pair: for "0g" that is 1.
    if (hi < 0 || lo < 0)
      throw CryptoError("engine::fromHex: not a hex digit at offset " + std::to_string(hi < 0 ? 2 * i : 2 * i + 1));
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return out;
}

}  // namespace engine
