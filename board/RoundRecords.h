#pragma once
// The round rows the board reads: a chapter (ClassicRoundBig) names the table
// its rounds (ClassicRound) come from. The shell's configuration records are
// the ones used; the block below stands in only while they are not in the tree.
#include <memory>
#include <string>

#include "board/CapEnums.h"
#include "framework/data/NSEnity.h"

#if __has_include("app/records/ClassicRound.h") && __has_include("app/records/RoundChapters.h")
#include "app/records/ClassicRound.h"
#include "app/records/RoundChapters.h"
#else
#define BOARD_OWN_ROUND_RECORDS 1
// STAND-IN, remove once the shell's records land: the columns of the round
// table and the chapter table that the board's set-up reads, nothing more.
class ClassicRound : public NSTableEnity {
  NS_CLASS(ClassicRound, NSTableEnity)

 public:
  std::string reachParameter1;
  std::string reachParameter2;
  int steps = 0;
  float bonusPr = 0.f;
  std::string petCapPositions;
  RoundType roundType = RoundType::AnyCap;
  std::string presentCapPath;
  std::string specifiedCapsPath;
  std::string specifiedPositionsPath;
  std::string helpId;

  bool isSpecifiedCapTarget() const;
  bool isRandomTopSpecifiedCapTarget() const;
  bool isRandomGrey() const;
  static void describe(NSClassBuilder<ClassicRound>& c);
};

class ClassicRoundBig : public NSTableEnity {
  NS_CLASS(ClassicRoundBig, NSTableEnity)

 public:
  int startRound = 0;
  int endRound = 0;
  std::string roundPath;
  bool holds(int round) const { return startRound <= round && round <= endRound; }
  static void describe(NSClassBuilder<ClassicRoundBig>& c);
};
#endif
