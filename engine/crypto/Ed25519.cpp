/*
 * Checks Ed25519 signatures and reads public keys through OpenSSL. Both entry points recognise PEM
 * by its opening marker and share readPem(); otherwise verify() takes raw key bytes, while
 * publicKeyFromText() expects hex digits. A key read from a setting can thus be converted once to
 * raw bytes and then handed to verify(). Key problems are raised as CryptoError, and a signature
 * that does not fit its message is reported as false.
 */
#include "engine/crypto/Ed25519.h"

#include "engine/crypto/OpenSslContext.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace engine {

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

constexpr std::string_view kPemStart = "-----BEGIN";

std::string_view trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

Pkey readPem(const std::string& where, std::string_view pem) {
  OSSL_LIB_CTX* lib = detail::OpenSslContext::shared().libraryContext();
  // The BIO reads the caller's characters in place without copying, so pem must outlive it; the
  // explicit length means no terminating zero is needed.
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) throw CryptoError(where + detail::OpenSslContext::lastError("out of memory"));
  Pkey key(PEM_read_bio_PUBKEY_ex(bio.get(), nullptr, nullptr, nullptr, lib, nullptr));
  if (!key) throw CryptoError(where + "not a PEM public key: " + detail::OpenSslContext::lastError("unreadable"));
  // PEM can hold other key types, such as RSA, which parse well but cannot be used here.
  if (!EVP_PKEY_is_a(key.get(), "ED25519")) throw CryptoError(where + "the PEM key is not an Ed25519 key");
  return key;
}

Pkey loadKey(const std::string& where, ByteView publicKey) {
  // PEM is tested first because its length varies; raw keys are not trimmed, since any byte value
  // may be part of the key.
  if (trim(publicKey.text()).starts_with(kPemStart)) return readPem(where, publicKey.text());
  if (publicKey.size() != Ed25519::kPublicKeySize)
    throw CryptoError(where + "public key must be 32 raw bytes or PEM text, got " + std::to_string(publicKey.size()) +
                      " bytes");
  Pkey key(EVP_PKEY_new_raw_public_key_ex(detail::OpenSslContext::shared().libraryContext(), "ED25519", nullptr,
                                          publicKey.data(), publicKey.size()));
  if (!key) throw CryptoError(where + "unusable public key: " + detail::OpenSslContext::lastError("rejected"));
  return key;
}

}  // namespace

bool Ed25519::verify(ByteView message, ByteView signature, ByteView publicKey) {
  const std::string where = "Ed25519::verify: ";
  Pkey key = loadKey(where, publicKey);
  // Comes after the key is loaded, so a malformed key throws even when the signature length is
  // wrong too.
  if (signature.size() != kSignatureSize) return false;
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  // No digest is named because Ed25519 does its own hashing, which also calls for the whole
  // message in one call.
  if (!ctx || EVP_DigestVerifyInit_ex(ctx.get(), nullptr, nullptr, detail::OpenSslContext::shared().libraryContext(),
                                      nullptr, key.get(), nullptr) != 1)
    throw CryptoError(where + detail::OpenSslContext::lastError("cannot start the verification"));
  int rc = EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size());
  detail::OpenSslContext::lastError("");  // a mismatch leaves an entry in the thread's queue
  return rc == 1;
}

Bytes Ed25519::publicKeyFromText(std::string_view text) {
  const std::string where = "Ed25519::publicKeyFromText: ";
  std::string_view t = trim(text);
  if (t.starts_with(kPemStart)) {
    Pkey key = readPem(where, t);
    Bytes raw(kPublicKeySize);
    std::size_t size = raw.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &size) != 1 || size != kPublicKeySize)
      throw CryptoError(where + detail::OpenSslContext::lastError("cannot read the raw key"));
    return raw;
  }
  if (t.size() != 2 * kPublicKeySize)
    throw CryptoError(where + "expected 64 hex digits or PEM text, got " + std::to_string(t.size()) + " characters");
  try {
    return fromHex(t);
  } catch (const CryptoError&) {
    // The length is already known to be even, so only a non-hex character leads here; the new
    // error carries this method's name.
    throw CryptoError(where + "expected 64 hex digits or PEM text");
  }
}

}  // namespace engine
