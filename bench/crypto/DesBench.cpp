// Raw DES-CBC decrypt throughput of engine/crypto; table loading is compared against it.
#include "engine/crypto/Base64.h"
#include "engine/crypto/Des.h"

#include <benchmark/benchmark.h>

namespace {

void desDecrypt(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  engine::Bytes plain(size);
  // The product wraps to a byte, so i = 2 gives 269, stored as 13. Because 131 is odd, any 256
  // consecutive bytes are all different.
  for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<std::uint8_t>(i * 131 + 7);
  // DES takes an 8-byte key and CBC an 8-byte initial block, so both strings are exactly eight
  // characters. Decryption needs the same pair that encrypted the data.
  const char* key = "bench-k8";
  const char* iv = "12345678";
  engine::Bytes cipher = engine::Des::encryptCbc(plain, key, iv);
  for (auto _ : state) {
    engine::Bytes out = engine::Des::decryptCbc(cipher, key, iv);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(cipher.size()));
}
BENCHMARK(desDecrypt)->Arg(1 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

// What a table read adds on top: Base64 text to plain bytes.
void base64ThenDesDecrypt(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  engine::Bytes plain(size, 'x');
  std::string text = engine::Base64::encode(engine::Des::encryptCbc(plain, "bench-k8", "12345678"));
  for (auto _ : state) {
    // Decoding stays inside the loop, so its cost and its temporary buffer are timed along with
    // the decryption.
    engine::Bytes out = engine::Des::decryptCbc(engine::Base64::decode(text), "bench-k8", "12345678");
    benchmark::DoNotOptimize(out.data());
  }
  // The rate counts plain bytes, not Base64 characters: 1,048,576 bytes are credited although
  // about 1.4 million characters are decoded.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}
BENCHMARK(base64ThenDesDecrypt)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
