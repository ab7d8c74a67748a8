// The fill of a new board and the creation of every cap: the 60 cells in a
// snake of bands from the bottom up, each cap dropping in from above after its
// wait; with the check, no cap that would complete a line is kept.
#include <algorithm>

#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/BoardTemplates.h"
#include "board/PresentCaps.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "single/SingleCap.h"
#include "single/SingleCapKinds.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"

#include "app/records/SingleRound.h"

// Deals the caps of a board: draws a kind, opens the cap and its shadow, gives it a cell and
// starts its drop. addCapsByHorizLineCheckSameCaps walks the fill indexes; with the check on,
// createNoMatchingCapByCapPos redraws through createCap while the new cap makes a line with those
// in saveData->capDic. createCap picks from presentCaps, which initPresentCapsList loads on first
// use, and passes the kind to determineCreateCap. A new cap enters the grid only after its check,
// so a rejected one is destroyed without touching capDic.
CapPosition SingleGameManager::fillCell(int i) {
  if (i < 4) return {2 * i + 1, 0};
  // After the four odd columns of row 0, each band is eight cells, one per column. Index 4 gives
  // band 0, column 7, row 2; index 5 gives column 6, row 1; index 59 gives band 6, k 7, column 0,
  // row 13.
  const int band = (i - 4) / 8;
  const int k = (i - 4) % 8;
  const int column = band % 2 == 0 ? 7 - k : k;
  return {column, column % 2 == 0 ? 2 * band + 1 : 2 * band + 2};
}

void SingleGameManager::addCapsByHorizLineCheckSameCaps(bool isCheck) {
  for (int i = 0; i < 60; ++i) {
    const CapPosition cell = fillCell(i);
    SingleCap* cap = capAt(cell);
    // A cell that already holds a cap keeps it; that cap only gets the drop.
    if (!cap) {
      cap = createNoMatchingCapByCapPos(cell, isCheck);
      if (!cap) continue;
      addSafeDic(cell, cap);
    }
    runFillDrop(cap, i);
  }
  playSoundEffect("Audio/intro_horizLine");
  const SingleRoundType kind = rowType();
  BoardServices::playBackgroudMusic(kind == SingleRoundType::Memory   ? "Audio/bonus_round_bg"
                                    : kind == SingleRoundType::Puzzle ? "Audio/bg2"
                                                                      : "Audio/bg",
                                    1.f);
}

void SingleGameManager::runFillDrop(SingleCap* cap, int i) {
  if (!cap) return;
  // The callback holds a handle, so a manager that is gone when the last drop ends is skipped.
  engine::Handle<SingleGameManager> self(this);
  const engine::Vector3 target = glPositionByCapPosition(fillCell(i));
  cap->transform().setLocalPosition({target.x, static_cast<float>(capSize + 1440), 0.f});
  if (SingleCapShadow* s = cap->capShadow.get()) s->follow();
  // Each index waits capSize / 4320 seconds longer than the one before. A target at y 360 then
  // takes (1440 - 360) / 4320 = 0.25 seconds to reach.
  std::vector<NSFiniteTimeActionPtr> drop{std::make_shared<NSDelayTime>(static_cast<float>(capSize * i) / 4320.f),
                                          std::make_shared<NSMoveTo>(target, (1440.f - target.y) / 4320.f)};
  if (i == 59)
    drop.push_back(std::make_shared<NSCallFunc>([self] {
      if (SingleGameManager* gm = self.get()) gm->onAddCapsEnd();
    }));
  TransformExtend::runActions(&cap->transform(), std::move(drop));
}

SingleCap* SingleGameManager::createNoMatchingCapByCapPos(CapPosition pos, bool isCheck) {
  SingleCap* c = createCap();
  if (!c) return nullptr;
  c->setCapPosition(pos);
  if (!isCheck) return c;
  // Each of the three lines through a cell rules out at most two colours, so some plain
  // colour always makes no line; after the bound that colour is taken instead of drawing on.
  for (int draws = 1; !findhSameCapsByTargetCap(c, saveData->capDic).empty(); ++draws) {
    // A rejected Letter cap puts its character back into its slot of the spawn array; otherwise
    // the word would lose that letter with the destroyed cap.
    if (c->bonusType == CapBonusType::Letter && c->indexChar.i >= 0 &&
        static_cast<size_t>(c->indexChar.i) < saveData->currentWordSpawnArray.size())
      saveData->currentWordSpawnArray[static_cast<size_t>(c->indexChar.i)] = c->indexChar.c;
    destroyCap(c);
    if (draws >= kMaxNoMatchDraws) {
      const CapColor colour = colourWithoutLine(pos);
      // This cap is made without createCap, so it gets neither a table kind nor a drawn bonus, and
      // setupBonus has to be called here.
      c = determineCreateCap(static_cast<CapType>(static_cast<int>(colour)));
      if (!c) return nullptr;
      c->setCapPosition(pos);
      c->setupBonus();
      engine::Log::warning("SingleGameManager: the cell {} took {} after {} draws that made a line", pos.ToPosKey(),
                           static_cast<int>(colour), draws);
      return c;
    }
    c = createCap();
    if (!c) return nullptr;
    c->setCapPosition(pos);
  }
  return c;
}

CapColor SingleGameManager::colourWithoutLine(CapPosition pos) {
  // The colour of a cell as the line search sees it: plain caps of the grid only.
  auto colourAt = [this](int x, int y) {
    const CapPosition p{x, y};
    const SingleCap* c = p.isInBounds() ? capAt(p) : nullptr;
    return c && isColorCapType(c->type) ? c->surfaceColor : CapColor::None;
  };
  // One step along each line through a cell: the same column two rows on, and the two diagonals.
  static constexpr int kStep[3][2] = {{0, 2}, {-1, 1}, {1, 1}};
  for (int colour = 100; colour <= 106; ++colour) {
    bool line = false;
    for (const auto& s : kStep) {
      int run = 1;
      for (int dir : {1, -1})
        for (int o = 1; o <= 2; ++o) {
          // The break leaves only the current direction, so run counts the unbroken stretch on
          // both sides plus the cell itself. Two equal caps on one side, or one on each side, give
          // 3.
          if (colourAt(pos.x + dir * o * s[0], pos.y + dir * o * s[1]) != static_cast<CapColor>(colour)) break;
          ++run;
        }
      if (run >= 3) line = true;
    }
    if (!line) return static_cast<CapColor>(colour);
  }
  // Not reached: a colour makes a line only if it stands directly beside the cell on that line, so
  // three lines exclude at most six of the seven colours.
  return CapColor::Red;
}

bool SingleGameManager::initPresentCapsList() {
  // A filled list is kept, so the table is read once and later calls return at once.
  if (!presentCaps.empty()) return true;
  const std::string table = currentSingleRound ? currentSingleRound->presentCapPath : std::string();
  std::vector<std::shared_ptr<PresentCaps>> rows;
  try {
    rows = NSEntityFactory::createByName<PresentCaps>(table);
  } catch (const std::exception& e) {
    failSetup("the present-caps table \"" + table + "\" cannot be read: " + e.what());
    return false;
  }
  for (auto& row : rows) {
    if (!row) continue;
    if (!hasSingleCapClass(static_cast<int>(row->capType))) {
      engine::Log::error(
          "SingleGameManager: the present-caps table \"{}\" row {} names the kind {}, which has no cap "
          "class; the row is skipped",
          table, row->id(), static_cast<int>(row->capType));
      continue;
    }
    presentCaps.push_back(row);
  }
  if (presentCaps.empty()) {
    failSetup("the present-caps table \"" + table + "\" has no row a cap can be made from");
    return false;
  }
  return true;
}

SingleCap* SingleGameManager::createCap() {
  if (presentCaps.empty() && !initPresentCapsList()) return nullptr;
  engine::Random& logic = BoardRandom::logic();
  const auto& row = presentCaps[static_cast<size_t>(logic.range(0, static_cast<int>(presentCaps.size())))];
  CapType type = row->capType;
  // prMol is the chance that the row's own kind is kept. With 0.25 the draws 0 to 24 keep it and
  // 25 to 99 give a plain colour from 100 to 106; at 1 or more no draw is made.
  if (row->prMol < 1.f) {
    const int r = logic.range(0, 100);
    if (!(row->prMol * 100.f > static_cast<float>(r))) type = static_cast<CapType>(logic.range(100, 107));
  }
  SingleCap* cap = determineCreateCap(type);
  if (!cap) return nullptr;
  const float bonusPr = currentSingleRound ? currentSingleRound->bonusPr : 0.f;
  // Kinds from 200 up get no bonus, and the short circuit spares them the draw.
  if (static_cast<int>(cap->type) < 200 && bonusPr * 100.f > static_cast<float>(logic.range(0, 100))) {
    cap->bonusType = static_cast<CapBonusType>(logic.range(1, 8));
    switch (cap->bonusType) {
      case CapBonusType::Letter:
        // The word is brought up to date before it is asked for a letter; a completed word leaves
        // the cap without a bonus. Together with the dropped Coin and the Clock outside Arcade,
        // this makes bonuses rarer than bonusPr.
        resetCurrentWord();
        if (isWordAddCompleted())
          cap->bonusType = CapBonusType::None;
        else
          cap->indexChar = charByWordSpawn();
        break;
      case CapBonusType::Coin: cap->bonusType = CapBonusType::None; break;
      case CapBonusType::Clock:
        if (rowType() != SingleRoundType::Arcade) cap->bonusType = CapBonusType::None;
        break;
      default: break;
    }
  }
  cap->setupBonus();
  return cap;
}

SingleCap* SingleGameManager::openCap(const std::string& className) {
  SingleCap* cap = openBoardTemplate<SingleCap>(className, capsLayer());
  if (!cap) engine::Log::error("SingleGameManager: no cap class {}", className);
  return cap;
}

SingleCap* SingleGameManager::determineCreateCap(CapType type) {
  const int kind = static_cast<int>(type);
  CapColor colour = static_cast<CapColor>(kind);
  engine::Random& logic = BoardRandom::logic();
  // For kinds outside 300 to 305 the colour is the kind's own number. Kind 305 draws from eight
  // values, the seven colours and 107, which stands for Black.
  if (kind >= 300 && kind <= 303) {
    colour = CapColor::Black;
  } else if (kind == 304) {
    colour = static_cast<CapColor>(logic.range(100, 107));
  } else if (kind == 305) {
    const int c = logic.range(100, 108);
    colour = c == 107 ? CapColor::Black : static_cast<CapColor>(c);
  }
  SingleCap* cap = openCap(SingleCapKinds::className(kind));
  if (!cap) return nullptr;
  cap->setCapTypeAndColor(type, colour);
  SingleCapShadow* shadow = openBoardTemplate<SingleCapShadow>("SingleCapShadow", shadowsLayer());
  cap->setCapShadow(shadow);
  if (shadow) shadow->setCap(cap);
  return cap;
}

// The new cap takes over the old one's shadow, place, cell and bonus. If its class cannot be
// opened, the old cap stays as it was.
void SingleGameManager::replaceCapWithType(SingleCap* oldCap, CapType type, CapColor capColor) {
  if (!oldCap) return;
  SingleCap* cap = openCap(SingleCapKinds::className(static_cast<int>(type)));
  if (!cap) return;
  cap->setCapTypeAndColor(type, capColor);
  SingleCapShadow* shadow = oldCap->capShadow.get();
  cap->setCapShadow(shadow);
  if (shadow) shadow->setCap(cap);
  oldCap->capShadow.reset();
  cap->transform().setLocalPosition(oldCap->transform().localPosition());
  cap->bonusType = oldCap->bonusType;
  cap->pos = oldCap->pos;
  cap->indexChar = oldCap->indexChar;
  // The new cap is entered in the cell before the old object is destroyed.
  addSafeDic(cap->pos, cap);
  cap->refreshData();
  cap->setupBonus();
  engine::SceneObject::destroyImmediate(&oldCap->object());
}

// The shadow is an object of its own and has to be destroyed as well. The grid is not touched, so
// a cap that is already in capDic must be taken out by the caller.
void SingleGameManager::destroyCap(SingleCap* cap) {
  if (!cap) return;
  if (SingleCapShadow* s = cap->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
  engine::SceneObject::destroyImmediate(&cap->object());
}
