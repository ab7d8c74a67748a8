#pragma once
// Localisation: the Chinese source text is the key; when English is chosen it
// is replaced by the English text of the first matching row of one of three
// word tables (UI words, code words, help words), each read once on first use.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/NSLocalizeWord.h"

class NSLocalize {
 public:
  // English in the platform's system-language numbering.
  static constexpr int English = 10;

  static std::string localizeForUI(std::string_view text) { return lolForUI(text); }
  static std::string localizeForCode(std::string_view text) { return lolForCode(text); }
  static std::string localizeForHelp(std::string_view text) { return lolForHelp(text); }

  static std::string lolForUI(std::string_view text);
  static std::string lolForCode(std::string_view text);
  static std::string lolForHelp(std::string_view text);

  // The chosen language comes from the application (its stored system language); until it is
  // set, the language is not English.
  static void setLanguageSource(std::function<int()> source);
  static bool isEnglish();

  // Forgets the three tables (they are read again on next use).
  static void resetTables();
};
