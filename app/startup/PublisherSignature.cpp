/*
 * Decides whether content fetched or loaded at start-up is accepted, by checking its detached
 * Ed25519 signature against the key held in the settings. A blank key, a signature of the wrong
 * length, a failed check and a thrown standard exception all end in a logged error and false. The
 * key text is read anew on each call, so no state is kept between calls.
 */
#include "app/startup/PublisherSignature.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Ed25519.h"

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool PublisherSignature::verify(std::string_view content, std::string_view signatureText, const std::string& what) {
  const std::string keyText = engine::Settings::shared().text(KeySetting, "");
  if (trimmed(keyText).empty()) {
    engine::Log::error("PublisherSignature::verify: no publisher key is configured; {} is not used", what);
    return false;
  }
  try {
    const engine::Bytes key = engine::Ed25519::publicKeyFromText(keyText);
    const std::string_view sigHex = trimmed(signatureText);
    // Two hex digits make one byte, so exactly 128 characters must remain once surrounding
    // whitespace, such as a final newline, is trimmed.
    if (sigHex.size() != engine::Ed25519::kSignatureSize * 2) {
      engine::Log::error("PublisherSignature::verify: the signature of {} is malformed; it is not used", what);
      return false;
    }
    const engine::Bytes signature = engine::fromHex(sigHex);
    if (!engine::Ed25519::verify(content, signature, key)) {
      engine::Log::error("PublisherSignature::verify: the signature of {} does not match; it is not used", what);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::error("PublisherSignature::verify: {} is not used: {}", what, e.what());
    return false;
  }
}
