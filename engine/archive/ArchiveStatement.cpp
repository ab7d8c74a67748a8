#include "engine/archive/ArchiveStatement.h"

#include "engine/crypto/Sha256.h"

namespace engine {

std::string ArchiveStatement::of(std::string_view version, std::string_view archiveBytes) {
  return "update-archive\nversion:" + std::string(version) + "\nsha256:" + Sha256::hex(archiveBytes) + "\n";
}

std::string ArchiveStatement::versionText(int majorVer, int minorVer, int codeVer, int resVer) {
  return std::to_string(majorVer) + "." + std::to_string(minorVer) + "." + std::to_string(codeVer) + "." +
         std::to_string(resVer);
}

}  // namespace engine
