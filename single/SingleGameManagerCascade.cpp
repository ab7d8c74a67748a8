// The single-player game's own steps of the cascade (the loop, the fly-off, the
// refill and the fall are the shared body's, board/core/GameBodyCascade.h): a
// batch is the lines alone, its removal is told to the listener before it is
// scored, and a special that fired stays active, its pictures hidden, until its
// fly-off ends.
#include "board/BoardRandom.h"
#include "board/core/CascadeLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"

// ---------------------------------------------------------------- the flip

void SingleGameManager::flipWillRemovedCaps(const std::vector<SingleCap*>& willRemovedCaps) {
  if (willRemovedCaps.empty()) return;
  _willRemovedCaps.clear();
  clearAllCategoryArr();
  for (SingleCap* c : willRemovedCaps) boardcore::addToBatch(_willRemovedCaps, _allCategoryArr, c);
  startTask(updateFlipCap(boardcore::kFlipRoundSeconds));
}

void SingleGameManager::removeSameCaps(std::vector<SingleCap*> W, bool isAddCaps) {
  if (W.empty()) return;
  if (removalListener) removalListener(W);
  calculateScoreAndDisplayAnimations(W);
  playCombosSound();

  std::vector<CapPosition> removedCells;
  removedCells.reserve(W.size());
  for (SingleCap* w : W) removedCells.push_back(w->pos);
  std::vector<int> columnCount(static_cast<size_t>(kMaxX + 1), 0);
  engine::Random& fx = BoardRandom::effects();
  engine::Transform* flyLayer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;

  for (SingleCap* c : W) {
    const CapPosition cell = c->pos;
    removeSafeDic(cell);
    // A cap off the board takes no more taps: flying over the board it would hide the
    // caps below it from the pointer and select a cap without a cell.
    c->closeClick();
    flyOff(c, fx, flyLayer);
    if (!isAddCaps) continue;
    if (SingleCap* fresh = createCap()) dropInAbove(fresh, cell, columnCount);
  }
  fallIntoGaps(removedCells);
}

// ---------------------------------------------------------------- specials' removal and marks

namespace {
// Hidden but active: its actions go on, so its fly-off ends and destroys it like any removed cap.
void hideImages(engine::SceneObject& obj) {
  for (auto* img : obj.getComponentsInChildren<engine::Image>(true)) img->setEnabled(false);
}
}  // namespace

void SingleGameManager::hideTouchCapAndRemoveFlipCaps(SingleCap* touchcap) {
  if (!touchcap) return;
  touchcap->displayBonus();
  if (touchcap->bonusType == CapBonusType::Letter) startLetterFlyAnimation(touchcap);
  hideImages(touchcap->object());
  if (SingleCapShadow* s = touchcap->capShadow.get()) hideImages(s->object());
  std::vector<SingleCap*> flipping = capsByState(GameCharacterState::CapFlip);
  if (flipping.empty()) return;
  _willRemovedCaps.assign(flipping.begin(), flipping.end());
  removeSameCapsAndAddNewCaps();
}

bool SingleGameManager::leavesWithBubble(const SingleCap* cap) { return static_cast<int>(cap->type) <= 200; }
