/*
 * Converts bytes to Base64 text and back. encode() works on groups of three bytes and pads the
 * rest, while decode() and isValid() share decodeInto(), so both accept and refuse the same text.
 * That helper reports a failure as a message, which decode() turns into an exception and isValid()
 * into false. The lookup table is built at compile time from the same alphabet that encode()
 * writes.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kPad = -2;
constexpr std::int8_t kSpace = -3;
constexpr std::int8_t kInvalid = -1;

// Maps each of the 256 byte values to its 6-bit value or to a negative marker. The order counts:
// every entry starts as invalid before the alphabet, padding and whitespace overwrite theirs.
constexpr std::array<std::int8_t, 256> makeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  t['='] = kPad;
  t[' '] = t['\t'] = t['\r'] = t['\n'] = kSpace;
  return t;
}
constexpr auto kTable = makeTable();

// Decodes into `out` when given; answers an empty text on success, else why it failed.
std::string decodeInto(std::string_view text, Bytes* out) {
  std::uint8_t quad[4];
  int filled = 0;
  int padding = 0;
  std::size_t symbols = 0;
  if (out) out->reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    std::int8_t v = kTable[static_cast<unsigned char>(text[i])];
    if (v == kSpace) continue;
    if (v == kInvalid) return "not a Base64 character at offset " + std::to_string(i);
    if (v == kPad) {
      // Padding only fills the third and fourth place of the last quad.
      if (filled < 2) return "misplaced padding at offset " + std::to_string(i);
      ++padding;
      quad[filled++] = 0;
    } else {
      if (padding > 0) return "data after padding at offset " + std::to_string(i);
      quad[filled++] = static_cast<std::uint8_t>(v);
    }
    ++symbols;
    if (filled == 4) {
      if (out) {
        // Four 6-bit values make three bytes: "TWFu" gives 19, 22, 5, 46 and so 77, 97, 110. Each
        // "=" drops one byte from the end.
        out->push_back(static_cast<std::uint8_t>(quad[0] << 2 | quad[1] >> 4));
        if (padding < 2) out->push_back(static_cast<std::uint8_t>(quad[1] << 4 | quad[2] >> 2));
        if (padding < 1) out->push_back(static_cast<std::uint8_t>(quad[2] << 6 | quad[3]));
      }
      filled = 0;
      if (padding > 0) padding = 3;  // marks "finished": any later symbol is data after padding
    }
  }
  if (filled != 0) return "length of " + std::to_string(symbols) + " symbols is not a multiple of 4";
  return {};
}

}  // namespace

std::string Base64::encode(ByteView bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    std::uint32_t v = static_cast<std::uint32_t>(p[i]) << 16 | static_cast<std::uint32_t>(p[i + 1]) << 8 | p[i + 2];
    out.push_back(kAlphabet[v >> 18 & 63]);
    out.push_back(kAlphabet[v >> 12 & 63]);
    out.push_back(kAlphabet[v >> 6 & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  if (n - i == 1) {
    // A single byte 77 spreads over two symbols, 19 and 16, and comes out as "TQ==".
    std::uint32_t v = static_cast<std::uint32_t>(p[i]) << 16;
    out.push_back(kAlphabet[v >> 18 & 63]);
    out.push_back(kAlphabet[v >> 12 & 63]);
    out += "==";
  } else if (n - i == 2) {
    std::uint32_t v = static_cast<std::uint32_t>(p[i]) << 16 | static_cast<std::uint32_t>(p[i + 1]) << 8;
    out.push_back(kAlphabet[v >> 18 & 63]);
    out.push_back(kAlphabet[v >> 12 & 63]);
    out.push_back(kAlphabet[v >> 6 & 63]);
    out.push_back('=');
  }
  return out;
}

Bytes Base64::decode(std::string_view text) {
  Bytes out;
  std::string why = decodeInto(text, &out);
  if (!why.empty()) throw CryptoError("Base64::decode: " + why);
  return out;
}

bool Base64::isValid(std::string_view text) { return decodeInto(text, nullptr).empty(); }

}  // namespace engine
