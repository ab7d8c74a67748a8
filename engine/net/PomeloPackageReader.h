#pragma once
// Reassembles Pomelo packages from a byte stream that arrives in arbitrary
// pieces (one read may end inside a header, or hold several packages).
#include "engine/net/PomeloCodec.h"

#include <cstddef>
#include <optional>

namespace engine {

class PomeloPackageReader {
 public:
  // Appends received bytes; throws PomeloError at once on a header with an unknown type.
  void feed(const std::uint8_t* data, std::size_t size);
  // The next complete package, if one has arrived.
  std::optional<PomeloPackage> next();
  std::size_t buffered() const { return buffer_.size() - start_; }
  void clear();

 private:
  void checkHeader() const;
  Bytes buffer_;
  std::size_t start_ = 0;
};

}  // namespace engine
