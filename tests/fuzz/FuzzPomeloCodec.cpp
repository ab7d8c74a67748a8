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

// The packages of `stream` fed in pieces of `piece` bytes; stops at the first refused header, which refuses the
// whole piece it arrives in.
std::vector<PomeloPackage> packages(const std::uint8_t* stream, std::size_t size, std::size_t piece, bool& refused) {
  engine::PomeloPackageReader reader;
  std::vector<PomeloPackage> out;
  refused = false;
  try {
    for (std::size_t at = 0; at < size; at += piece) {
      reader.feed(stream + at, std::min(piece, size - at));
      while (auto p = reader.next()) out.push_back(std::move(*p));
    }
  } catch (const PomeloError&) {
    refused = true;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  bool wholeRefused = false, cutRefused = false;
  const auto whole = packages(data + 1, size - 1, size, wholeRefused);
  const auto cut = packages(data + 1, size - 1, piece, cutRefused);
  // The same packages however the stream is cut; a refused header ends both readings, the cut one perhaps a few
  // packages later (those that arrived in earlier pieces).
  if (wholeRefused != cutRefused) __builtin_trap();
  if (wholeRefused ? cut.size() < whole.size() : cut.size() != whole.size()) __builtin_trap();
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (i < whole.size() && (whole[i].type != cut[i].type || whole[i].body != cut[i].body)) __builtin_trap();
    decode(cut[i]);
  }
  return 0;
}
