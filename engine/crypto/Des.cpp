/*
 * Encrypts and decrypts byte buffers with DES-CBC through OpenSSL. Both public methods cut the
 * initialisation vector to its first 8 bytes and pass the work to run(), which checks sizes, feeds
 * the whole input in one update and lets the final step add or strip the padding. The cipher
 * object comes from the shared OpenSslContext, while each call creates its own cipher state.
 */
#include "engine/crypto/Des.h"

#include "engine/crypto/OpenSslContext.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {

namespace {

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Bytes run(const char* where, ByteView input, ByteView key, ByteView iv, bool encrypt) {
  const std::string prefix = std::string("Des::") + where + ": ";
  if (key.size() != Des::kKeySize) throw CryptoError(prefix + "key must be 8 bytes, got " + std::to_string(key.size()));
  // first() only shortens, so a vector under 8 bytes arrives here at its true length and is
  // refused.
  if (iv.size() < Des::kBlockSize)
    throw CryptoError(prefix + "initialisation vector must be at least 8 bytes, got " + std::to_string(iv.size()));
  if (!encrypt && (input.size() == 0 || input.size() % Des::kBlockSize != 0))
    throw CryptoError(prefix + "cipher text of " + std::to_string(input.size()) +
                      " bytes is not a whole number of 8-byte blocks");

  const auto& ossl = detail::OpenSslContext::shared();
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CryptoError(prefix + detail::OpenSslContext::lastError("out of memory"));
  if (EVP_CipherInit_ex2(ctx.get(), ossl.desCbc(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
    throw CryptoError(prefix + detail::OpenSslContext::lastError("cannot set up the cipher"));

  // One spare block leaves room for padding: 8 plain bytes encrypt to 16, since whole blocks also
  // get a full block of padding.
  Bytes out(input.size() + Des::kBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CryptoError(prefix + detail::OpenSslContext::lastError("cipher failed"));
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    // Called for its side effect: it empties the thread's error queue, so a later call does not
    // report this failure.
    detail::OpenSslContext::lastError("");
    if (!encrypt) throw CryptoError(prefix + "bad padding (wrong key or damaged cipher text)");
    throw CryptoError(prefix + "cipher failed");
  }
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

}  // namespace

Bytes Des::encryptCbc(ByteView plain, ByteView key, ByteView iv) {
  return run("encryptCbc", plain, key, iv.first(kBlockSize), true);
}

Bytes Des::decryptCbc(ByteView cipher, ByteView key, ByteView iv) {
  return run("decryptCbc", cipher, key, iv.first(kBlockSize), false);
}

}  // namespace engine
