/*
 * Computes MD5 digests of memory or of a file's contents as hex text. Both methods run the same
 * sequence: startMd5() opens a digest, updates feed it bytes, and finish() closes it and formats
 * the result. The caller's method name travels along so that errors name the public method.
 */
#include "engine/crypto/Md5.h"

#include "engine/crypto/OpenSslContext.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace engine {

namespace {

struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::unique_ptr<EVP_MD_CTX, MdCtxFree> startMd5(const char* where) {
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex2(ctx.get(), detail::OpenSslContext::shared().md5(), nullptr) != 1)
    throw CryptoError(std::string("Md5::") + where + ": " +
                      detail::OpenSslContext::lastError("cannot start the digest"));
  return ctx;
}

// Ends the digest, so ctx takes no more updates afterwards; the 16 digest bytes become 32 hex
// characters.
std::string finish(const char* where, EVP_MD_CTX* ctx) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx, digest, &size) != 1)
    throw CryptoError(std::string("Md5::") + where + ": " + detail::OpenSslContext::lastError("digest failed"));
  return toHex(std::span<const std::uint8_t>(digest, size));
}

}  // namespace

std::string Md5::hex(ByteView bytes) {
  auto ctx = startMd5("hex");
  if (EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1)
    throw CryptoError("Md5::hex: " + detail::OpenSslContext::lastError("digest failed"));
  return finish("hex", ctx.get());
}

std::string Md5::hexOfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CryptoError("Md5::hexOfFile: cannot open \"" + file.string() + "\"");
  auto ctx = startMd5("hexOfFile");
  std::vector<char> chunk(64 * 1024);
  // Reading in pieces keeps memory use from growing with the file. The last short read ends the
  // loop, but gcount() still tells its size: 100000 bytes arrive as 65536 and 34464.
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    std::streamsize got = in.gcount();
    if (got > 0 && EVP_DigestUpdate(ctx.get(), chunk.data(), static_cast<std::size_t>(got)) != 1)
      throw CryptoError("Md5::hexOfFile: " + detail::OpenSslContext::lastError("digest failed"));
  }
  // End of file sets other flags than bad(), so only a real read error throws.
  if (in.bad()) throw CryptoError("Md5::hexOfFile: cannot read \"" + file.string() + "\"");
  return finish("hexOfFile", ctx.get());
}

}  // namespace engine
