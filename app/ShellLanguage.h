#pragma once
// The language in use, in the platform's system-language numbering (6 Chinese,
// 10 English), as the records that offer Chinese and English texts read it.
// The application object is the source; until it is there, Chinese.
#include <functional>

class ShellLanguage {
 public:
  static constexpr int Chinese = 6;
  static constexpr int English = 10;
  static constexpr int ChineseSimplified = 40;
  static constexpr int ChineseTraditional = 41;

  static int chosen();
  static bool isChinese() { return chosen() == Chinese; }
  static bool isEnglish() { return chosen() == English; }
  // Null goes back to the default (Chinese).
  static void setSource(std::function<int()> source);
};
