#pragma once
// One round of the online game, a row of a chapter's round table: its kind,
// goals, caps, steps, star scores, special mode and help board.
#include <string>

#include "app/records/BoardEnums.h"
#include "framework/data/NSEnity.h"

class ClassicRound : public NSTableEnity {
  NS_CLASS(ClassicRound, NSTableEnity)

 public:
  std::string reachParameter1;
  std::string reachParameter2;
  int steps = 0;
  float bonusPr = 0.f;
  int star1 = 0;
  int star2 = 0;
  int star3 = 0;
  CapType capType = CapType::Uninitialized;
  std::string petCapPositions;
  RoundType roundType = RoundType::AnyCap;
  SpecialMode specialMode = SpecialMode::None;
  int outputGroupitemLevelId = 0;
  std::string presentCapPath;
  std::string specifiedCapsPath;
  std::string specifiedPositionsPath;
  // Type name of the help board shown when the round starts; "0" for none.
  std::string helpId;
  std::string cnMemo;

  // The Chinese text when Chinese is chosen, else the memo column.
  std::string memo() const;
  void setMemo(std::string v) { memo_ = std::move(v); }

  // Rounds whose goal names given kinds of pieces.
  bool isSpecifiedCapTarget() const { return isSpecifiedCapTarget(roundType); }
  // Given-piece rounds that place their pieces at random cells.
  bool isRandomTopSpecifiedCapTarget() const { return isRandomTopSpecifiedCapTarget(roundType); }
  bool isRandomGrey() const { return isRandomGrey(roundType); }

  static bool isSpecifiedCapTarget(RoundType t);
  static bool isRandomTopSpecifiedCapTarget(RoundType t);
  static bool isRandomGrey(RoundType t);

  static void describe(NSClassBuilder<ClassicRound>& c);

 private:
  std::string memo_;
};
