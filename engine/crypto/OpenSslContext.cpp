/*
 * Sets up one separate OpenSSL library context with its providers and fetches the DES, MD5 and
 * SHA-256 algorithms once for all callers. shared() builds it on first use and hands out the same
 * object from then on; a constructor that throws leaves the static unset, so the next call tries
 * again. lastError() turns OpenSSL's queued errors into text.
 */
#include "engine/crypto/OpenSslContext.h"

#include "engine/crypto/Bytes.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace engine::detail {

const OpenSslContext& OpenSslContext::shared() {
  // Never freed: socket threads may still decrypt while the process exits,
  // and the objects stay reachable, so leak checkers stay quiet.
  static const OpenSslContext* context = new OpenSslContext();
  return *context;
}

OpenSslContext::OpenSslContext() {
  ctx_ = OSSL_LIB_CTX_new();
  if (ctx_ == nullptr)
    throw CryptoError("OpenSslContext::OpenSslContext: " + lastError("cannot create a library context"));
  legacy_ = OSSL_PROVIDER_load(ctx_, "legacy");
  if (legacy_ == nullptr)
    throw CryptoError("OpenSslContext::OpenSslContext: cannot load the legacy provider: " + lastError("not found"));
  // Loading any provider by hand stops OpenSSL from adding the default one by itself, so MD5 and
  // SHA-256 need this explicit load.
  default_ = OSSL_PROVIDER_load(ctx_, "default");
  if (default_ == nullptr)
    throw CryptoError("OpenSslContext::OpenSslContext: cannot load the default provider: " + lastError("not found"));
  desCbc_ = EVP_CIPHER_fetch(ctx_, "DES-CBC", nullptr);
  if (desCbc_ == nullptr)
    throw CryptoError("OpenSslContext::OpenSslContext: DES-CBC unavailable: " + lastError("not found"));
  md5_ = EVP_MD_fetch(ctx_, "MD5", nullptr);
  if (md5_ == nullptr) throw CryptoError("OpenSslContext::OpenSslContext: MD5 unavailable: " + lastError("not found"));
  sha256_ = EVP_MD_fetch(ctx_, "SHA256", nullptr);
  if (sha256_ == nullptr)
    throw CryptoError("OpenSslContext::OpenSslContext: SHA-256 unavailable: " + lastError("not found"));
}

std::string OpenSslContext::lastError(const char* fallback) {
  unsigned long code = ERR_get_error();
  // Drops the newer entries too, so they cannot be mistaken for the cause of a later failure.
  ERR_clear_error();
  if (code == 0) return fallback;
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

}  // namespace engine::detail
