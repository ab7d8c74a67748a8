#pragma once
// The publisher's Ed25519 key pair of a development deployment, kept in a
// folder of the publisher's own (never in the client or its resources):
// "publisher.key" (PKCS#8 PEM, readable by the owner only) and "publisher.pub"
// (the public key as 64 hex digits, the form of the client's setting).
#include <filesystem>
#include <string>
#include <string_view>

class PublisherKey {
 public:
  // Loads the pair from `folder`, making it first when the folder holds none.
  static PublisherKey openOrCreate(const std::filesystem::path& folder);
  ~PublisherKey();
  PublisherKey(PublisherKey&& other) noexcept;
  PublisherKey(const PublisherKey&) = delete;
  PublisherKey& operator=(const PublisherKey&) = delete;
  PublisherKey& operator=(PublisherKey&&) = delete;

  std::string publicKeyHex() const;
  // The detached signature of `content` as 128 hex digits.
  std::string signHex(std::string_view content) const;

 private:
  explicit PublisherKey(void* key) : key_(key) {}
  void* key_;  // EVP_PKEY*
};
