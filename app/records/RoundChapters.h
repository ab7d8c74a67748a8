#pragma once
// Chapters of rounds and the star milestones: which rounds a chapter holds and
// the table its rounds are read from, and the reward of a range of stars.
#include <string>

#include "framework/data/NSEnity.h"

// A chapter of online rounds; its rounds are read from "Data/Tables/" + roundPath.
class ClassicRoundBig : public NSTableEnity {
  NS_CLASS(ClassicRoundBig, NSTableEnity)

 public:
  // The chapters the memory and arcade activities play.
  static constexpr int ActivityMemoryId = 1001;
  static constexpr int ActivityArcadeId = 1002;

  int resId = 0;
  int startRound = 0;
  int endRound = 0;
  std::string roundPath;
  bool isOpen = false;

  bool holds(int round) const { return startRound <= round && round <= endRound; }

  static void describe(NSClassBuilder<ClassicRoundBig>& c);
};

// A chapter of puzzle rounds (single-player), read from "Data/Tables/Single/PuzzleRoundBig".
class PuzzleRoundBig : public NSTableEnity {
  NS_CLASS(PuzzleRoundBig, NSTableEnity)

 public:
  static constexpr const char* Source = "Data/Tables/Single/PuzzleRoundBig";

  int resId = 0;
  int startRound = 0;
  int endRound = 0;
  std::string roundPath;

  bool holds(int round) const { return startRound <= round && round <= endRound; }

  static void describe(NSClassBuilder<PuzzleRoundBig>& c);
};

// A star milestone: reaching starBegin..starEnd stars earns the reward list itemGroupId.
class RoundStar : public NSTableEnity {
  NS_CLASS(RoundStar, NSTableEnity)

 public:
  int starBegin = 0;
  int starEnd = 0;
  int itemGroupId = 0;

  static void describe(NSClassBuilder<RoundStar>& c);
};
