/*
 * Computes the SHA-256 of a buffer in one go and returns it as 64 hex characters.
 */
#include "engine/crypto/Sha256.h"

#include "engine/crypto/OpenSslContext.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {

std::string Sha256::hex(ByteView bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // The steps run left to right and stop at the first failure, so one throw covers them all and
  // digest is read only after success.
  if (!ctx || EVP_DigestInit_ex2(ctx.get(), detail::OpenSslContext::shared().sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1)
    throw CryptoError("Sha256::hex: " + detail::OpenSslContext::lastError("digest failed"));
  return toHex(std::span<const std::uint8_t>(digest, size));
}

}  // namespace engine
