#pragma once
// Facts about the device the game runs on. The unique identifier is made once
// and kept in the data folder, so it stays the same across runs.
#include <string>

namespace engine {

enum class SystemLanguage { Unknown, English, Chinese, ChineseSimplified, ChineseTraditional };

class Device {
 public:
  static std::string uniqueIdentifier();
  static std::string model();
  static int screenWidth();
  static int screenHeight();
  // The window backend tells the real size; headless it is 960 x 640.
  static void setScreenSize(int width, int height);
  // From the environment's locale (LANG); a setting for tests.
  static SystemLanguage systemLanguage();
  static void setSystemLanguage(SystemLanguage language);
  // Forgets cached facts (tests that switch data folders).
  static void reset();
};

}  // namespace engine
