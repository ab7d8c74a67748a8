/*
 * Builds small, predictable boards for the tests and drives them through the harness. The
 * background fill avoids ready-made lines around the pieces a test asks for, and laying it leaves
 * the board open to touch with an empty audio log. Tests then act on the board and wait for it to
 * settle before checking the result.
 */
#include "support/BoardFixtures.h"

#include <map>

#include "board/bot/BoardBot.h"
#include "board/CapsController.h"
#include "board/CoreGameManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Device.h"
#include "engine/ui/EventSystem.h"

namespace boardtest {

namespace {
// Whether colour `c` at (x, y) would stand in a line with the colours placed so far.
bool makesLine(const std::map<std::pair<int, int>, int>& placed, int x, int y, int c) {
  // Half of each line direction as a cell step: vertical neighbours are two rows apart, diagonal
  // ones a column and a row. The sign loop covers the other half, so (3,8) looks at (3,10) and
  // (3,6) on the first axis.
  static constexpr int axes[3][2] = {{0, 2}, {-1, 1}, {1, 1}};
  for (auto& a : axes) {
    int run = 1;
    for (int sgn : {1, -1})
      for (int k = 1; k <= 2; ++k) {
        auto it = placed.find({x + sgn * k * a[0], y + sgn * k * a[1]});
        if (it == placed.end() || it->second != c) break;
        ++run;
      }
    if (run >= 3) return true;
  }
  return false;
}
}  // namespace

std::vector<PieceSpec> backgroundBoard(const std::vector<PieceSpec>& overrides) {
  static constexpr int colours[] = {102, 103, 104, 105};
  std::map<std::pair<int, int>, int> placed;
  // Overrides go in first, so the fill takes their colours into account even in cells it has not
  // reached.
  for (const PieceSpec& o : overrides) placed[{o.x, o.y}] = static_cast<int>(o.colour);
  std::vector<PieceSpec> out;
  for (int y = 0; y <= 14; ++y)
    for (int x = 0; x <= 7; ++x) {
      // Only cells with an odd x + y exist.
      if (((x + y) & 1) == 0 || placed.count({x, y})) continue;
      int chosen = colours[(x + 2 * y) % 4];
      for (int k = 0; k < 4; ++k) {
        const int c = colours[(x + 2 * y + k) % 4];
        // If all four colours would make a line, the first choice stays. At (0,1) the search
        // starts at index 2, colour 104, then tries 105, 102 and 103.
        if (!makesLine(placed, x, y, c)) {
          chosen = c;
          break;
        }
      }
      placed[{x, y}] = chosen;
      out.push_back(colourCap(x, y, static_cast<CapType>(chosen)));
    }
  out.insert(out.end(), overrides.begin(), overrides.end());
  return out;
}

PieceSpec colourCap(int x, int y, CapType kind) {
  PieceSpec p;
  p.x = x;
  p.y = y;
  p.type = kind;
  p.colour = static_cast<CapColor>(static_cast<int>(kind));
  return p;
}

void useBoardScreen() { engine::Device::setScreenSize(640, 1136); }

RoundFixture MoveBoard::endlessRound() {
  RoundFixture f;
  f.reachParameter1 = "100000";
  return f;
}

// The comma expression sets the screen and starts the round before gm is bound, so h must already
// be constructed.
MoveBoard::MoveBoard(uint64_t seed, RoundFixture f) : gm((useBoardScreen(), h.startRound(f, seed), h.gm())) {
  engine::EventSystem::shared().reset();
  h.runUntilIdle();
}

void MoveBoard::lay(const std::vector<PieceSpec>& overrides) {
  h.loadBoard(backgroundBoard(overrides));
  gm.currentSelectCap.reset();
  gm.touchEnable = true;
  h.steps(1);
  // Clearing last keeps sounds from loading out of a test's clip counts.
  engine::AudioLog::clear();
}

bool MoveBoard::settle(int maxSteps) {
  // Touch must be back and the combo count at zero together.
  return h.engine().runUntil([this] { return gm.touchEnable && gm.saveData->comboTimes == 0; }, maxSteps, kStep);
}

engine::Vector2 MoveBoard::screenOf(int x, int y) const {
  BoardBot bot(const_cast<BoardHarness&>(h).engine(), 1);
  return bot.screenOf({x, y});
}

void MoveBoard::dragFrom(int x, int y, engine::Vector2 delta) {
  const engine::Vector2 from = screenOf(x, y);
  engine::EventSystem::shared().drag(from, from + delta, 3);
}

}  // namespace boardtest
