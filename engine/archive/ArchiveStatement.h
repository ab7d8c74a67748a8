#pragma once
// What the publisher's signature of an update archive covers: the version the
// archive is published as and the SHA-256 of its bytes. An archive signed for
// one version therefore cannot be listed under another, and its bytes cannot
// change under the signature. The publisher signs this text; the client
// rebuilds it from the version list's row and the bytes it received.
#include <string>
#include <string_view>

namespace engine {

class ArchiveStatement {
 public:
  // `version` as "A.B.C.D" in decimal without leading zeros.
  static std::string of(std::string_view version, std::string_view archiveBytes);
  static std::string versionText(int majorVer, int minorVer, int codeVer, int resVer);
};

}  // namespace engine
