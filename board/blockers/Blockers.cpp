/*
 * Gives the blocker kinds their own behaviour on top of Cap: refused taps, greys that leave low on
 * the board, a star's paint and count-down numbers. The update methods watch the piece's cell or
 * flip state, and isExe201 makes each leaving effect run once. Greys drive their own removal
 * through CoreGameManager, while the star and count-down kinds react to a flip begun elsewhere.
 */
#include "board/blockers/Blockers.h"

#include <string>

#include "app/GameManager.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"

namespace {
// Silent while touch is disabled; otherwise it also drops the current selection.
void wrongTap() {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->touchEnable) return;
  gm->currentSelectCap.reset();
  gm->playSoundEffect("Audio/wrong");
}
}  // namespace

void Cap200::selectClick() { wrongTap(); }

// ---------------------------------------------------------------- greys

void Cap201::update() {
  Cap::update();
  if (isExe201) return;
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm || !gm->touchEnable || pos.y >= 2) return;
  // Only a grey standing in the board's dictionary leaves (not one being made or flying off).
  if (gm->capAt(pos) != this) return;
  // Set before the flip starts, so later frames cannot start it again.
  isExe201 = true;
  flipDarkGreenCap();
}

// Locks touch, plays the flip, then leaves the rest to two timers: hacker caps flip at 0.5 s and
// this piece is removed at 1.0 s.
void Cap201::flipDarkGreenCap() {
  CoreGameManager* gm = CoreGameManager::current();
  gm->touchEnable = false;
  gm->currentSelectCap.reset();
  gm->startFlipSetComboTimesAndMoveCount(false);
  state = GameCharacterState::CapFlip;
  playFlipActionWithSoundAndDisplayBonus(true);
  gm->clearSpecifiedCapsDic();
  gm->checkHackerCaps(this);
  gm->saveData->comboTimes += 1;
  // The piece may be gone before the second is over, so the timer holds a handle and checks it.
  engine::Handle<Cap> self(this);
  TransformExtend::callByDelay(
      &transform(), [] { CoreGameManager::current()->flipHackerCaps(); }, 0.5f);
  TransformExtend::callByDelay(
      &transform(),
      [self] {
        if (Cap* c = self.get()) CoreGameManager::current()->hideTouchCapAndRemoveFlipCaps(c);
      },
      1.0f);
}

// ---------------------------------------------------------------- the black star

void Cap203::selectClick() { wrongTap(); }

void Cap203::buildOwnParts(engine::SceneObject* root) {
  paintImg_ = addPartImage(root, "paintImg", {40.f, 40.f}, "Images/Special/star", true);
}

void Cap203::start() { repaintSurface(surfaceColor); }

// The colour is stored even when there is no image to tint.
void Cap203::repaintSurface(CapColor newColor) {
  surfaceColor = newColor;
  if (paintImg_) paintImg_->setColor(GameManager::rgbColorByCapColor(static_cast<int>(newColor)));
}

void Cap203::update() {
  Cap::update();
  if (state != GameCharacterState::CapFlip || isExe201) return;
  // Time adds up only during the flip, and the paint is hidden once more than 0.2 s has passed.
  detal += GameManager::deltaTime();
  if (detal > 0.2f) {
    isExe201 = true;
    if (paintImg_) paintImg_->object().setActive(false);
  }
}

// ---------------------------------------------------------------- count-down blockers

void Cap205::buildOwnParts(engine::SceneObject* root) {
  countTxt_ = addPartText(root, "countTxt", 30, true);
  // The kind's start count is known once the component is in place.
  count = getCount();
  if (countTxt_) countTxt_->setText(std::to_string(count));
  shownCount_ = count;
}

void Cap205::start() {
  if (countTxt_) countTxt_->setText(std::to_string(count));
  shownCount_ = count;
}

// Takes one hit off. A Cap210 starts at 6, so isCanFlip turns true on the sixth call.
void Cap205::removeCount() {
  count -= 1;
  if (!countTxt_) return;
  if (count <= 0) countTxt_->object().setActive(false);
  countTxt_->setText(std::to_string(count));
  shownCount_ = count;
  engine::Transform* t = &countTxt_->transform();
  // Ends a pulse still running from an earlier hit, so two scalings do not compete.
  TransformExtend::stopAllAction(t);
  TransformExtend::runActions(t, {std::make_shared<NSScaleTo>(1.5f, 0.1f), std::make_shared<NSDelayTime>(0.1f),
                                  std::make_shared<NSScaleTo>(1.f, 0.1f)});
}

void Cap205::update() {
  Cap::update();
  // Catches a count changed by other means than removeCount.
  if (countTxt_ && shownCount_ != count) {
    countTxt_->setText(std::to_string(count));
    shownCount_ = count;
  }
  if (state != GameCharacterState::CapFlip || isExe201) return;
  detal += GameManager::deltaTime();
  if (detal > 0.2f) {
    // Latched first, so doOver runs a single time per piece.
    isExe201 = true;
    doOver();
    if (countTxt_) countTxt_->object().setActive(false);
  }
}

void Cap210::doOver() { CoreGameManager::current()->defineMatch.push_back(7); }
void Cap211::doOver() { CoreGameManager::current()->defineMatch.push_back(6); }
void Cap212::doOver() { CoreGameManager::current()->defineMatch.push_back(5); }
