/*
 * Received bytes collect in one buffer and next() cuts whole packages off its front by advancing
 * an offset, so call it after each feed() until it returns nothing.
 */
#include "engine/net/PomeloPackageReader.h"

namespace engine {

void PomeloPackageReader::feed(const std::uint8_t* data, std::size_t size) {
  // Drop consumed bytes before growing, so the buffer holds at most one partial package plus this read.
  if (start_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), data, data + size);
  checkHeader();
}

void PomeloPackageReader::checkHeader() const {
  // Called only for its throw; the type is the header's first byte, so one byte suffices.
  if (buffered() >= 1) PomeloCodec::packageType(buffer_[start_]);
}

std::optional<PomeloPackage> PomeloPackageReader::next() {
  if (buffered() < PomeloCodec::headerSize) return std::nullopt;
  const std::uint8_t* head = buffer_.data() + start_;
  const std::size_t n = PomeloCodec::bodyLength(head);
  // A header announcing 10 needs 14 buffered bytes; at 13 nothing is consumed and a later call
  // rereads the header.
  if (buffered() < PomeloCodec::headerSize + n) return std::nullopt;
  PomeloPackage p;
  p.type = PomeloCodec::packageType(head[0]);
  p.body.assign(head + PomeloCodec::headerSize, head + PomeloCodec::headerSize + n);
  start_ += PomeloCodec::headerSize + n;
  checkHeader();
  return p;
}

void PomeloPackageReader::clear() {
  buffer_.clear();
  start_ = 0;
}

}  // namespace engine
