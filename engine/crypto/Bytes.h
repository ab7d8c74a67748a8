#pragma once
// Byte buffers shared by the cipher, digest and signature helpers, and the
// error every one of them throws on bad input.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Bad input to a crypto helper (wrong key, bad padding, text that is not
// Base64, a malformed key). The message starts with "Class::method: " and never
// holds key material.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read-only view of bytes that accepts byte vectors, spans and texts alike,
// so that keys read from settings and buffers read from files take one path.
class ByteView {
 public:
  ByteView() = default;
  ByteView(std::span<const std::uint8_t> s) : data_(s.data()), size_(s.size()) {}
  ByteView(const Bytes& b) : data_(b.data()), size_(b.size()) {}
  ByteView(std::string_view s) : data_(reinterpret_cast<const std::uint8_t*>(s.data())), size_(s.size()) {}
  ByteView(const std::string& s) : ByteView(std::string_view(s)) {}
  ByteView(const char* s) : ByteView(std::string_view(s)) {}

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ByteView first(std::size_t n) const { return std::span<const std::uint8_t>(data_, n < size_ ? n : size_); }
  std::string_view text() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

inline std::string toText(const Bytes& b) { return std::string(b.begin(), b.end()); }
inline Bytes toBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Lower-case hex of bytes, and its inverse (throws CryptoError on odd length or a non-hex digit).
std::string toHex(ByteView bytes);
Bytes fromHex(std::string_view hex);

}  // namespace engine
