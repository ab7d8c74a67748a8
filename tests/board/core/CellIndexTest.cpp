// The cell index the moves counts read their board through: every cell answers
// what a look-up of its key in the map answers, whatever keys the map holds, and
// the line search through the index finds what the search on the map finds.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/core/CellIndex.h"
#include "board/core/LineFinder.h"

namespace {

struct Piece : engine::Lifetime {
  CapType type = CapType::Red;
  CapColor surfaceColor = CapColor::Red;
  CapBonusType bonusType = CapBonusType::None;
  CapPosition pos;
  int tagIndex = -100;
  void kill() { markDead(); }
};

using Map = boardcore::CellMap<Piece>;

// Every cell of the grid and a margin around it, as the count and the search may ask for them.
std::vector<CapPosition> cellsAround() {
  std::vector<CapPosition> out;
  for (int x = -3; x <= CapPosition::kMaxX + 3; ++x)
    for (int y = -3; y <= CapPosition::kMaxY + 3; ++y) out.emplace_back(x, y);
  return out;
}

}  // namespace

TEST(CellIndexTest, EveryCellAnswersAsItsKeyInTheMap) {
  const struct {
    const char* name;
    std::vector<std::string> keys;
  } cases[] = {
      {"empty map", {}},
      {"cells of the grid", {"0,1", "3,8", "7,14", "7,0", "0,13"}},
      {"two-digit rows", {"2,10", "5,11", "6,12"}},
      {"refill cells above the top row", {"3,15", "3,16", "4,17", "0,15"}},
      {"cells below and left of the grid", {"3,-1", "-1,4", "-2,-2"}},
      {"cells right of the grid", {"8,1", "12,3"}},
      {"keys no cell writes", {"03,8", "3,08", "+3,8", "3, 8", "3,8,", ",8", "3,", "", "x,y", "99999999999,1"}},
  };
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<Piece>> pieces;
    Map map;
    for (const std::string& key : c.keys) {
      pieces.push_back(std::make_unique<Piece>());
      map.add(key, pieces.back().get());
    }
    const boardcore::CellIndex<Piece> index(map);
    for (CapPosition cell : cellsAround())
      EXPECT_EQ(index.at(cell), boardcore::pieceAt(map, cell)) << c.name << " at " << cell.ToPosKey();
  }
}

TEST(CellIndexTest, ADestroyedPieceIsAbsentInTheIndexAsInTheMap) {
  Piece alive, dead;
  dead.kill();
  Map map;
  map.add("3,8", &alive);
  map.add("3,10", &dead);
  map.add("3,16", &dead);
  const boardcore::CellIndex<Piece> index(map);
  EXPECT_EQ(index.at({3, 8}), &alive);
  EXPECT_EQ(index.at({3, 10}), nullptr);
  EXPECT_EQ(index.at({3, 16}), nullptr);
}

// Boards of few colours (many lines), with empty cells, blockers, specials, bonuses and the colour
// None, searched from every piece: the same pieces in the same order with the same tags.
TEST(CellIndexTest, TheLineSearchThroughTheIndexFindsWhatTheMapSearchFinds) {
  constexpr CapType kKinds[] = {CapType::Red, CapType::Green, CapType::Blue, CapType::Black, CapType::Alien};
  constexpr CapColor kColours[] = {CapColor::Red, CapColor::Green, CapColor::Blue};
  size_t found = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<Piece>> pieces;
    Map map;
    for (int x = 0; x <= CapPosition::kMaxX; ++x)
      for (int y = 0; y <= CapPosition::kMaxY; ++y) {
        const CapPosition cell{x, y};
        if (!cell.isOnBoard() || random() % 8 == 0) continue;
        auto p = std::make_unique<Piece>();
        p->pos = cell;
        p->type = random() % 4 == 0 ? kKinds[random() % 5] : kKinds[random() % 3];
        // Blockers and specials wear a colour of the board too, which must not make them match.
        p->surfaceColor = random() % 30 == 0 ? CapColor::None : kColours[random() % 3];
        p->bonusType = static_cast<CapBonusType>(random() % 3);
        map.add(cell.ToPosKey(), p.get());
        pieces.push_back(std::move(p));
      }
    const boardcore::CellIndex<Piece> index(map);
    for (const auto& target : pieces) {
      const std::vector<Piece*> byMap = boardcore::findLines(target.get(), map);
      std::vector<int> tags;
      for (Piece* p : byMap) tags.push_back(p->tagIndex);
      for (Piece* p : byMap) p->tagIndex = -100;
      const std::vector<Piece*> byIndex = boardcore::findLines(target.get(), index);
      EXPECT_EQ(byIndex, byMap) << "seed " << seed << " target " << target->pos.ToPosKey();
      for (size_t i = 0; i < byIndex.size() && i < tags.size(); ++i) EXPECT_EQ(byIndex[i]->tagIndex, tags[i]);
      found += byMap.size();
    }
  }
  EXPECT_GT(found, 1000u);  // the boards are rich in lines
}
