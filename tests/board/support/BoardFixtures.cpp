#include "support/BoardFixtures.h"

#include <map>

#include "engine/core/Device.h"

namespace boardtest {

namespace {
// Whether colour `c` at (x, y) would stand in a line with the colours placed so far.
bool makesLine(const std::map<std::pair<int, int>, int>& placed, int x, int y, int c) {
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
  for (const PieceSpec& o : overrides) placed[{o.x, o.y}] = static_cast<int>(o.colour);
  std::vector<PieceSpec> out;
  for (int y = 0; y <= 14; ++y)
    for (int x = 0; x <= 7; ++x) {
      if (((x + y) & 1) == 0 || placed.count({x, y})) continue;
      int chosen = colours[(x + 2 * y) % 4];
      for (int k = 0; k < 4; ++k) {
        const int c = colours[(x + 2 * y + k) % 4];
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

}  // namespace boardtest
