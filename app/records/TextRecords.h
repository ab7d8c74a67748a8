#pragma once
// Small text tables: the rules of an activity, forbidden name parts, the bonus
// words, and the languages the settings board offers.
#include <string>

#include "framework/data/NSEnity.h"

// The rules text of an activity (ids 1 memory, 2 arcade, 3 challenge); English when chosen.
class RuleMemo : public NSTableEnity {
  NS_CLASS(RuleMemo, NSTableEnity)

 public:
  static constexpr int Memory = 1;
  static constexpr int Arcade = 2;
  static constexpr int Challenge = 3;

  std::string enName;
  std::string enMemo;

  std::string name() const;
  void setName(std::string v) { name_ = std::move(v); }
  std::string memo() const;
  void setMemo(std::string v) { memo_ = std::move(v); }

  static void describe(NSClassBuilder<RuleMemo>& c);

 private:
  std::string name_, memo_;
};

class ForbidName : public NSTableEnity {
  NS_CLASS(ForbidName, NSTableEnity)

 public:
  std::string character;

  static void describe(NSClassBuilder<ForbidName>& c);
};

// A bonus word of the letter rounds.
class Words : public NSTableEnity {
  NS_CLASS(Words, NSTableEnity)

 public:
  std::string word;

  static void describe(NSClassBuilder<Words>& c);
};

// A language choice: its name and its system-language number (6 Chinese, 10 English).
class Language : public NSTableEnity {
  NS_CLASS(Language, NSTableEnity)

 public:
  std::string name;
  int systemLanguage = 0;

  static void describe(NSClassBuilder<Language>& c);
};
