#pragma once
// Headless driver of the board game for tests and benchmarks: builds the
// board-game scene in a fresh engine, loads a round from fixture tables given
// as text, steps fixed steps until the board is idle (or a bound), inspects the
// cell dictionary and can lay out an exact board state. Each harness starts on
// an empty data folder unless it is the same device started again, so no
// stored round outlives the test that saved it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "engine/core/Engine.h"

class Cap;
class CoreGameManager;

namespace boardtest {

constexpr float kStep = 0.02f;

// One round of the fixture tables.
struct RoundFixture {
  int round = 2;
  RoundType roundType = RoundType::AnyCap;
  int steps = 20;
  float bonusPr = 0.f;
  std::string reachParameter1 = "30";
  int star1 = 1000, star2 = 2000, star3 = 3000;
  std::string helpId = "0";
  // The pets' cells of a Puzzle round ("x,y|x,y"); "0" names none.
  std::string petCapPositions = "0";
  // Rows of the present-caps table: kind and weight.
  std::vector<std::pair<int, float>> presentCaps{{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {104, 1.f}};
  // Rows of the specified-caps table (kind, colour, x, y); none gives the table name "0".
  struct GivenPiece {
    int kind = 0;
    int colour = 0;
    int x = 0;
    int y = 0;
  };
  std::vector<GivenPiece> specifiedCaps;
  // The round's special mode (the column's number).
  int specialMode = 0;
  // Rows of the specified-positions table (item kind, x, y); none gives the table name "0".
  struct GivenItem {
    int kind = 0;
    int x = 0;
    int y = 0;
  };
  std::vector<GivenItem> specifiedPositions;
};

// A piece of an exact board state.
struct PieceSpec {
  int x = 0;
  int y = 0;
  CapType type = CapType::Red;
  CapColor colour = CapColor::Red;
  CapBonusType bonus = CapBonusType::None;
};

class BoardHarness {
 public:
  // What the data folder holds when the harness starts: nothing, as on a fresh install, or what
  // the harness before it left, as when the application starts again on the same device.
  enum class Device { Fresh, Same };

  explicit BoardHarness(Device device = Device::Fresh);
  ~BoardHarness();

  engine::Engine& engine() { return *engine_; }
  CoreGameManager& gm() { return *gm_; }

  // Puts the fixture's tables into the table cache (under the paths the round names).
  static void loadTables(const RoundFixture& f);
  // The scene without a round: an empty board whose dictionary tests fill themselves.
  CoreGameManager& buildScene();
  // The tables, the seed and the scene, ready for startGame.
  void prepareRound(const RoundFixture& f, uint64_t seed);
  // prepareRound and startGame; the fill then runs on fixed steps.
  void startRound(const RoundFixture& f, uint64_t seed);
  // Steps until the fill has ended and the board is idle; false when `maxSteps` ran out first.
  bool runUntilIdle(int maxSteps = 2000);
  bool idle() const;
  void steps(int n) { engine_->runFrames(n, kStep); }

  // The dictionary's keys in walk order, and the piece under a key.
  std::vector<std::string> keys() const;
  Cap* at(int x, int y) const;
  // Every cell's kind number by key.
  std::map<std::string, int> kinds() const;
  // Lays out exactly these pieces (after the dictionary was emptied), each at its cell's position.
  void loadBoard(const std::vector<PieceSpec>& pieces);
  // Whether any line of three stands on the board.
  bool anyLine() const;

 private:
  std::unique_ptr<engine::Engine> engine_;
  CoreGameManager* gm_ = nullptr;
};

}  // namespace boardtest
