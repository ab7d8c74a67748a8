#pragma once
// A settled round with a player (for achievements and pending results), on a
// board-sized screen, whose board a test lays out and whose end it drives
// through the controller's operations.
#include <map>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "support/BoardFixtures.h"

class FloatScore;

namespace boardtest {

class RoundEndBoard : public MoveBoard {
 public:
  explicit RoundEndBoard(RoundFixture f = MoveBoard::endlessRound(), uint64_t seed = 5);
  // The texts of the floating labels now on the leaving layer, in creation order.
  std::vector<std::string> labels() const;
  std::vector<FloatScore*> labelObjects() const;
  // Board types opened since the round began, in order.
  std::vector<std::string> boards() const;
  bool opened(const std::string& name) const;
  // Local achievement progress by key.
  std::map<int, int> achievements() const;
  // Whether the round's saved record exists.
  bool hasRecord() const;
  void writeRecord() const;
  // A fixture of the given type (goal "10", 20 steps).
  static RoundFixture ofType(RoundType t, std::string goal = "10");
};

}  // namespace boardtest
