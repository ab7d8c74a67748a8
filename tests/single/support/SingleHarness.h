#pragma once
// Headless driver of the single-player board for tests and benchmarks: builds
// the single-game scene in a fresh engine, loads a round row and its
// present-caps table given as text, steps fixed steps until the board is idle
// (or a bound), and can lay out an exact board. Each harness starts on an empty
// data folder unless it is the same device started again, so no stored round
// outlives the test that saved it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/net/ServerEnums.h"
#include "board/CapEnums.h"
#include "engine/core/Engine.h"

class SingleCap;
class SingleGameManager;

namespace singletest {

constexpr float kStep = 0.02f;

// One round row and its tables.
struct SingleFixture {
  int round = 1;
  int difficulty = 1;
  SingleRoundType kind = SingleRoundType::Classic;
  int steps = 25;
  float bonusPr = 0.f;
  std::string reachParameter1 = "100000";
  std::string reachParameter2 = "100000";
  std::string helpId = "0";
  // Rows of the present-caps table: kind and prMol.
  std::vector<std::pair<int, float>> presentCaps{{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f},
                                                 {104, 1.f}, {105, 1.f}, {106, 1.f}};
  // Rows of the fixed-caps table (kind, colour, x, y); none gives the table name "0".
  struct Fixed {
    int kind, colour, x, y;
  };
  std::vector<Fixed> fixedCaps;
};

// A cap of an exact board.
struct CapSpec {
  int x = 0;
  int y = 0;
  CapType type = CapType::Red;
  CapBonusType bonus = CapBonusType::None;
};

class SingleHarness {
 public:
  // What the data folder holds when the harness starts: nothing, as on a fresh install, or what
  // the harness before it left, as when the application starts again on the same device.
  enum class Device { Fresh, Same };

  explicit SingleHarness(Device device = Device::Fresh);
  ~SingleHarness();

  engine::Engine& engine() { return *engine_; }
  SingleGameManager& gm() { return *gm_; }

  // Puts the fixture's tables into the table cache, under the paths the round reads.
  static void loadTables(const SingleFixture& f);
  // The scene without a round.
  SingleGameManager& buildScene();
  // The tables, the run hand-over, the seed and the scene, ready for startGame.
  void prepareRound(const SingleFixture& f, uint64_t seed);
  void startRound(const SingleFixture& f, uint64_t seed);
  // Steps until the fill has ended and the board is idle; false at the bound.
  bool runUntilIdle(int maxSteps = 2000);
  bool idle() const;
  void steps(int n) { engine_->runFrames(n, kStep); }

  SingleCap* at(int x, int y) const;
  // Lays out exactly these caps (after the dictionary was emptied), each at its cell.
  void loadBoard(const std::vector<CapSpec>& caps);
  // The 60 cells with four background colours (Blue, Yellow, Orange, Pink) and no line,
  // then `overrides` in their cells; Red, Green and Purple stay free for a test's lines.
  static std::vector<CapSpec> backgroundBoard(const std::vector<CapSpec>& overrides);
  // Lays out the background board with overrides; touch on, nothing selected, the sound log empty.
  void lay(const std::vector<CapSpec>& overrides);
  // Steps until touch is on and the combo count is 0; false at the bound.
  bool settle(int maxSteps = 3000);
  bool anyLine() const;

 private:
  std::unique_ptr<engine::Engine> engine_;
  SingleGameManager* gm_ = nullptr;
};

}  // namespace singletest
