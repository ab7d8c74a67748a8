#pragma once
// The check of the publisher's signature on what the start-up downloads or
// loads (update archives, the bundle list, the hot-patch file). A signature
// travels beside its file as "<file>.sig": the 64-byte Ed25519 signature as
// 128 hex digits. The verification key is the deployment setting
// "publisherPublicKey" (64 hex digits or PEM); without one nothing passes.
#include <string>
#include <string_view>

class PublisherSignature {
 public:
  static constexpr const char* KeySetting = "publisherPublicKey";
  static constexpr const char* Suffix = ".sig";

  // True when `signatureText` is a valid signature of `content` by the configured key. Every
  // refusal is logged with `what` (a file name or address) and the reason.
  static bool verify(std::string_view content, std::string_view signatureText, const std::string& what);
};
