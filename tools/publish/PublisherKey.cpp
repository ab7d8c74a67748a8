/*
 * Keeps an Ed25519 key pair in a folder and signs content with it. openOrCreate() loads the stored
 * private key or, if there is none, generates one and writes both halves; the object it returns
 * owns the OpenSSL key until it is destroyed or moved from. Public key and signatures come out as
 * hex text, and failures are thrown as std::runtime_error.
 */
#include "tools/publish/PublisherKey.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/crypto/Bytes.h"

namespace fs = std::filesystem;

namespace {

EVP_PKEY* pkey(void* k) { return static_cast<EVP_PKEY*>(k); }

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

PublisherKey PublisherKey::openOrCreate(const fs::path& folder) {
  const fs::path keyFile = folder / "publisher.key";
  const fs::path pubFile = folder / "publisher.pub";
  if (fs::exists(keyFile)) {
    std::unique_ptr<std::FILE, FileClose> f(std::fopen(keyFile.c_str(), "rb"));
    if (!f) throw std::runtime_error("PublisherKey::openOrCreate: cannot read " + keyFile.string());
    EVP_PKEY* k = PEM_read_PrivateKey(f.get(), nullptr, nullptr, nullptr);
    // A readable key of another type is refused as well, since the fixed sizes below hold for
    // Ed25519. EVP_PKEY_free accepts null, so both cases share one exit.
    if (!k || EVP_PKEY_get_id(k) != EVP_PKEY_ED25519) {
      EVP_PKEY_free(k);
      throw std::runtime_error("PublisherKey::openOrCreate: " + keyFile.string() + " is not an Ed25519 private key");
    }
    return PublisherKey(k);
  }
  fs::create_directories(folder);
  EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  if (!k) throw std::runtime_error("PublisherKey::openOrCreate: key generation failed");
  // Takes ownership at once, so the throw below frees the key.
  PublisherKey key(k);
  // The private key is written readable by its owner only, before anything is in it.
  const fs::path part = folder / "publisher.key.part";
  const mode_t old = ::umask(077);
  std::unique_ptr<std::FILE, FileClose> f(std::fopen(part.c_str(), "wb"));
  ::umask(old);
  if (!f || !PEM_write_PrivateKey(f.get(), k, nullptr, nullptr, 0, nullptr, nullptr))
    throw std::runtime_error("PublisherKey::openOrCreate: cannot write " + part.string());
  // Closing flushes the data before the rename, so the final name does not appear on a
  // half-written key.
  f.reset();
  fs::rename(part, keyFile);
  std::ofstream(pubFile) << key.publicKeyHex() << "\n";
  return key;
}

PublisherKey::~PublisherKey() { EVP_PKEY_free(pkey(key_)); }

// Clearing the source keeps its destructor from freeing the key a second time.
PublisherKey::PublisherKey(PublisherKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }

std::string PublisherKey::publicKeyHex() const {
  std::vector<std::uint8_t> raw(32);
  std::size_t n = raw.size();
  if (EVP_PKEY_get_raw_public_key(pkey(key_), raw.data(), &n) != 1 || n != 32)
    throw std::runtime_error("PublisherKey::publicKeyHex: the public key cannot be read");
  return engine::toHex(raw);
}

std::string PublisherKey::signHex(std::string_view content) const {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::vector<std::uint8_t> sig(64);
  std::size_t n = sig.size();
  // No digest is named because Ed25519 does its own hashing and takes the whole content in one
  // call.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey(key_)) != 1 ||
      EVP_DigestSign(ctx.get(), sig.data(), &n, reinterpret_cast<const unsigned char*>(content.data()),
                     content.size()) != 1 ||
      n != 64)
    throw std::runtime_error("PublisherKey::signHex: signing failed");
  return engine::toHex(sig);
}
