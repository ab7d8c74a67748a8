/*
 * Answers questions about the device from one state object guarded by a mutex. The identifier is
 * looked for in memory, then in the data folder, and made anew only when neither has a usable one.
 * Screen size and language hold what was last set, with the language falling back to the
 * environment.
 */
#include "engine/core/Device.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>

#include "engine/core/LocalFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
struct State {
  std::mutex mutex;
  std::string id;
  int width = 960, height = 640;
  std::optional<SystemLanguage> language;
};
State& state() {
  static State s;
  return s;
}
// Accepts hex digits of either case, exactly 32 of them.
bool isHex32(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

std::string Device::uniqueIdentifier() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.id.empty()) return s.id;
  namespace fs = std::filesystem;
  fs::path file = fs::path(Paths::dataDir()) / "device-id";
  const LocalFileRead kept = readLocalFile(file.string(), 4096);
  if (kept.status == LocalFileRead::Status::Read) {
    // Only the first line counts; without a line break the whole text is taken.
    const std::string line = kept.text.substr(0, kept.text.find('\n'));
    // A file that reads well but holds something else falls through, and a new identifier replaces
    // its content.
    if (isHex32(line)) return s.id = line;
  } else if (kept.status != LocalFileRead::Status::Missing) {
    Log::warning("Device::uniqueIdentifier: {} is unreadable ({}); a new identifier is made", file.string(), kept.why);
  }
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  // Each digit carries 4 random bits, 128 in all.
  for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
  // The identifier is the visitor login's credential: readable by the user alone. When it
  // cannot be written it is still kept for this session, so the session keeps its account.
  std::error_code ec;
  // The error code is not looked at, because a missing folder shows up as a failed write below.
  fs::create_directories(file.parent_path(), ec);
  std::string why;
  if (!writeLocalFile(file.string(), id + "\n", 0600, why))
    Log::warning("Device::uniqueIdentifier: could not keep the identifier in {} ({}); it holds for this session",
                 file.string(), why);
  return s.id = id;
}

std::string Device::model() { return "Linux PC"; }

int Device::screenWidth() {
  std::lock_guard l(state().mutex);
  return state().width;
}
int Device::screenHeight() {
  std::lock_guard l(state().mutex);
  return state().height;
}
void Device::setScreenSize(int w, int h) {
  std::lock_guard l(state().mutex);
  state().width = w;
  state().height = h;
  // Runs with the mutex held, and std::mutex is not recursive, so nothing called from here may ask
  // Device for the screen size.
  Transform::layoutChanged();
}

SystemLanguage Device::systemLanguage() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.language) return *s.language;
  const char* lang = std::getenv("LANG");
  std::string l = lang ? lang : "";
  // The two traditional locales are tested before the plain "zh" prefix, which would match them
  // too. Only the beginning is compared, so "zh_TW.UTF-8" counts.
  if (l.rfind("zh_TW", 0) == 0 || l.rfind("zh_HK", 0) == 0) return SystemLanguage::ChineseTraditional;
  if (l.rfind("zh", 0) == 0) return SystemLanguage::ChineseSimplified;
  if (l.rfind("en", 0) == 0) return SystemLanguage::English;
  return SystemLanguage::Unknown;
}

void Device::setSystemLanguage(SystemLanguage language) {
  std::lock_guard l(state().mutex);
  state().language = language;
}

void Device::reset() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Only the copy in memory goes; the next request reads the file of the data folder then in use.
  s.id.clear();
  s.language.reset();
  s.width = 960;
  s.height = 640;
  Transform::layoutChanged();
}

}  // namespace engine
