#pragma once
// The private OpenSSL library context of engine/crypto (not installed for
// other layers). It loads the "legacy" provider for single DES next to
// "default", so the process-wide context and its providers stay as they are.
#include <openssl/types.h>

#include <string>

namespace engine::detail {

class OpenSslContext {
 public:
  // Built once, on first use, from whichever thread comes first; throws
  // CryptoError when a provider or the cipher is missing.
  static const OpenSslContext& shared();

  OSSL_LIB_CTX* libraryContext() const { return ctx_; }
  const EVP_CIPHER* desCbc() const { return desCbc_; }
  const EVP_MD* md5() const { return md5_; }
  const EVP_MD* sha256() const { return sha256_; }

  // The text of the calling thread's oldest OpenSSL error (or `fallback`);
  // empties the thread's error queue.
  static std::string lastError(const char* fallback);

 private:
  OpenSslContext();
  OSSL_LIB_CTX* ctx_ = nullptr;
  OSSL_PROVIDER* legacy_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
  EVP_CIPHER* desCbc_ = nullptr;
  EVP_MD* md5_ = nullptr;
  EVP_MD* sha256_ = nullptr;
};

}  // namespace engine::detail
