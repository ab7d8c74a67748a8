// A byte stream from a server: packages are reassembled the same however the stream is cut, and each one is
// decoded the way the client decodes it (handshake, data message and its JSON body, kick).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/net/PomeloPackageReader.h"

namespace {

using engine::Bytes;
using engine::PomeloCodec;
using engine::PomeloError;
using engine::PomeloPackage;
using engine::PomeloPackageType;

void decode(const PomeloPackage& p) {
  try {
    switch (p.type) {
      case PomeloPackageType::Handshake: (void)PomeloCodec::parseHandshake(p.body); break;
      case PomeloPackageType::Data: {
        const auto m = PomeloCodec::decodeMessage(p.body);
        (void)PomeloCodec::parseJson(m.body, "data");
        break;
      }
      case PomeloPackageType::Kick: (void)PomeloCodec::parseJson(p.body, "kick"); break;
      default: break;
    }
  } catch (const PomeloError&) {
  }
}

// The packages of `stream` fed in pieces of `piece` bytes; stops at the first refused header.
std::vector<PomeloPackage> packages(const std::uint8_t* stream, std::size_t size, std::size_t piece) {
  engine::PomeloPackageReader reader;
  std::vector<PomeloPackage> out;
  try {
    for (std::size_t at = 0; at < size; at += piece) {
      reader.feed(stream + at, std::min(piece, size - at));
      while (auto p = reader.next()) out.push_back(std::move(*p));
    }
  } catch (const PomeloError&) {
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const auto whole = packages(data + 1, size - 1, size);
  const auto cut = packages(data + 1, size - 1, piece);
  // A refused header ends both readings at the same package.
  if (whole.size() != cut.size()) __builtin_trap();
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (whole[i].type != cut[i].type || whole[i].body != cut[i].body) __builtin_trap();
    decode(whole[i]);
  }
  return 0;
}
