#pragma once
// One round of the single-player game, a row of a single-player round table:
// as an online round, with a single-player round kind and no special mode.
#include <string>

#include "app/records/BoardEnums.h"
#include "app/records/RecordEnums.h"
#include "framework/data/NSEnity.h"

class SingleRound : public NSTableEnity {
  NS_CLASS(SingleRound, NSTableEnity)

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
  SingleRoundType roundType = SingleRoundType::Undefined;
  int outputGroupitemLevelId = 0;
  std::string presentCapPath;
  std::string specifiedCapsPath;
  std::string specifiedPositionsPath;
  std::string helpId;
  std::string cnMemo;

  // The Chinese text when Chinese is chosen, else the memo column.
  std::string memo() const;
  void setMemo(std::string v) { memo_ = std::move(v); }

  static void describe(NSClassBuilder<SingleRound>& c);

 private:
  std::string memo_;
};
