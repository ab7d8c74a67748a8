/*
 * Carries a cap from its set-up through the tap, the flip and the showing of its bonus. A tap
 * enters by the button listener added in buildTemplate and runs selectClick, which flips the cap
 * through the controller or works on the controller's currentSelectCap; update then makes the
 * selection mark follow that value. A flip hides the bonus animations, starts the frames and calls
 * displayBonus later. Hooks must be called through self(): a plain call would reach the body's own
 * default form instead of the game's.
 */
#pragma once
// The methods of CapBody. Only a game's cap source includes this, with the
// game's controller complete, and instantiates the body there once:
//   template class boardcore::CapBody<Cap, CapShadow, CoreGameManager>;
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/core/BonusBadges.h"
#include "board/core/CapBody.h"
#include "board/core/SnapshotFragments.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"

namespace boardcore {

// ---------------------------------------------------------------- naming and set-up

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::setCapTypeAndColor(CapType t, CapColor c) {
  type = t;
  surfaceColor = c;
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::setCapPosition(CapPosition p) {
  pos = p;
  refreshData();
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::setCapShadow(Shadow* shadow) {
  capShadow = shadow;
  // The cap is renamed first because the shadow copies the cap's name on the next line.
  refreshData();
  if (shadow) shadow->object().setName(object().name());
  setShown(shadowImg_, false);
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::refreshData() {
  object().setName(nameFor(pos, surfaceColor));
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::LoadData(CapType t, CapColor c, CapPosition p, Shadow* shadow) {
  // Colour and cell are stored before setCapShadow, whose refreshData builds the name from both.
  setCapTypeAndColor(t, c);
  pos = p;
  setCapShadow(shadow);
}

template <class Self, class Shadow, class Manager>
Self* CapBody<Self, Shadow, Manager>::changeColorAndReturnNewCap(CapColor color) {
  Manager* gm = Manager::current();
  // The colour's number picks the class: with a family className of "Cap", a colour numbered 300
  // gives "Cap300".
  const std::string className = std::string(Self::kFamily.className) + std::to_string(static_cast<int>(color));
  Self* next = Self::openPiece(*gm, className);
  // This cap has not been altered yet, so on failure it still holds its shadow and the caller must
  // handle the null result.
  if (!next) {
    engine::Log::error("{}::changeColorAndReturnNewCap: no cap class {}", Self::kFamily.className, className);
    return nullptr;
  }
  // The cast relies on a cap's type and its colour having the same number.
  next->setCapTypeAndColor(static_cast<CapType>(static_cast<int>(color)), color);
  Shadow* shadow = capShadow.get();
  next->setCapShadow(shadow);
  if (shadow) shadow->setCap(next);
  // Only the bonus's data is carried over here; its animation or badge needs a setupBonus or
  // displayBonus call on the new cap.
  next->bonusType = bonusType;
  next->pos = pos;
  next->indexChar = indexChar;
  next->transform().setLocalPosition(gm->glPositionByCapPosition(pos));
  gm->addSafeDic(pos, next);
  next->refreshData();
  // The shadow now goes with the new cap. If this cap kept its handle, its own closeClick or flip
  // would still act on that shadow.
  capShadow.reset();
  return next;
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::closeClick() {
  // The flag is needed beside stopCatchingTouches because doSelectClick fires the tap from code,
  // without a touch.
  isEnableClick = false;
  stopCatchingTouches(object());
  if (Shadow* s = capShadow.get()) s->closeClick();
}

// ---------------------------------------------------------------- the tap

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::selectClick() {
  // The order of the tests matters: a closed cap logs an error, a tap while touchEnable is off is
  // dropped silently, and in a memory round the tap ends with the flip, so neither the selection
  // nor tellPetsOfTap is reached.
  Manager* gm = Manager::current();
  if (!isEnableClick) {
    engine::Log::error("selectClick is not enable {}", pos.ToPosKey());
    return;
  }
  if (!gm->touchEnable) return;
  if (self().tapTakenFirst(*gm)) return;
  if (gm->isMemoryRound()) {
    gm->flipCap(&self());
    return;
  }
  selectOrSwap(*gm);
  self().tellPetsOfTap(*gm);
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::selectOrSwap(Manager& gm) {
  // A tap on the selected cap deselects it, a tap on its neighbour asks for a swap, and a tap on a
  // cap in no direction from it moves the selection here. After asking for a swap this method
  // leaves currentSelectCap alone.
  Self* selected = gm.currentSelectCap.get();
  if (selected == &self()) {
    gm.currentSelectCap.reset();
  } else if (selected) {
    if (gm.twoCapsDirection(selected, &self()) == CapDirection::UNKOWN)
      gm.currentSelectCap = &self();
    else
      gm.swapCapPos(selected, &self(), true);
  } else {
    gm.currentSelectCap = &self();
  }
}

// ---------------------------------------------------------------- per frame

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::update() {
  // The mark is polled, so code that changes the selection only has to set currentSelectCap; the
  // old and the new cap each correct their own mark at their next update.
  Manager* gm = Manager::existing();
  if (!gm || gm->isMemoryRound() || !selectImg_) return;
  const bool selected = gm->currentSelectCap.get() == &self();
  // Tested here, in line: a settled board's frame switches no mark and calls out for none.
  if (selectImg_->object().activeSelf() != selected) selectImg_->object().setActive(selected);
}

// ---------------------------------------------------------------- animations

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::hintAnimation() {
  if (!CapImg_) return;
  engine::Transform* face = &CapImg_->transform();
  // A blink still running is stopped so that two do not tint the face at once. The new one takes 2
  // * 0.4 = 0.8 s and ends on white, even when it starts from a half-darkened face.
  TransformExtend::stopAllAction(face);
  auto once = std::make_shared<NSSequence>(
      std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSTintTo>(engine::Color{0.4f, 0.4f, 0.4f, 1.f}, 0.2f),
                                         std::make_shared<NSTintTo>(engine::Color{1.f, 1.f, 1.f, 1.f}, 0.2f)});
  TransformExtend::runAction(face, std::make_shared<NSRepeat>(once, 2));
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::playSoundOnFlipStart() {
  Manager::current()->playSoundEffect("Audio/flip");
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::playFlipActionWithSoundAndDisplayBonus(bool isPlaySound, bool isDisplayBonus) {
  // Once the flag is set, a further call does nothing, not even the sound, and no method of the
  // body clears it.
  if (isExePlayFlipAction) return;
  isExePlayFlipAction = true;
  stopChildStarAnimations();
  if (isPlaySound) playSoundOnFlipStart();
  startAnimation(GameCharacterState::CapFlip);
  if (Shadow* s = capShadow.get()) s->startAnimation(GameCharacterState::CapFlip);
  // The highlight and star were hidden above, so a cap turned without its bonus shows neither of
  // them.
  if (!isDisplayBonus) return;
  // The cap may be destroyed within the 0.35 s; the handle then yields null and the callback does
  // nothing.
  engine::Handle<Self> me(&self());
  TransformExtend::runActions(&transform(), {std::make_shared<NSDelayTime>(0.35f), std::make_shared<NSCallFunc>([me] {
                                               if (Self* c = me.get()) c->displayBonus();
                                             })});
}

// ---------------------------------------------------------------- bonus badges

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::setupBonus() {
  // The game's hook is asked only when there is a bonus, and a true result skips the shared look.
  // Otherwise a letter uses the highlight and every other kind the star; if that picture is
  // absent, nothing is shown.
  if (!carriesBonus() || self().setupOwnBonus()) return;
  if (bonusType == CapBonusType::Letter) {
    if (!highlight_) return;
    setShown(highlight_, true);
    pulseLetterHighlight(highlight_->transform());
    return;
  }
  if (!star_) return;
  setShown(star_, true);
  sparkleBonusStar(star_->transform());
}

// Relies on bonusType still being set: if it were cleared first, this would return early and leave
// the animations running. The badge and the letter text are not touched here.
template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::stopChildStarAnimations() {
  if (!carriesBonus()) return;
  for (engine::Handle<engine::Image>* img : {&highlight_, &star_}) {
    if (!*img) continue;
    TransformExtend::stopAllAction(&(*img)->transform());
    setShown(*img, false);
  }
  self().hideOwnBonus();
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::resumeChildStarAnimations() {
  if (carriesBonus()) setupBonus();
}

// Takes the pictures away but leaves bonusType as it is; a caller that clears it must do so after
// this call.
template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::removeChildBonus() {
  if (!carriesBonus()) return;
  stopChildStarAnimations();
  clearLetterText();
  setShown(bonusTypeImg_, false);
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::clearLetterText() {
  if (!letterTxt_) return;
  letterTxt_->setText("");
  letterTxt_->object().setActive(false);
}

template <class Self, class Shadow, class Manager>
void CapBody<Self, Shadow, Manager>::displayBonus() {
  if (carriesBonus()) {
    if (bonusType == CapBonusType::Letter) {
      if (letterTxt_) {
        letterTxt_->setText(utf8Of(indexChar.c));
        letterTxt_->object().setActive(true);
      }
      setShown(bonusTypeImg_, false);
    } else if (bonusTypeImg_) {
      // The sprite is set before the picture is shown, so a badge left from an earlier bonus does
      // not appear.
      bonusTypeImg_->setSprite(bonusBadgeSprite(bonusType));
      setShown(bonusTypeImg_, true);
    }
    // A null sound means the bonus is silent.
    if (const char* sound = Self::bonusSound(bonusType)) Manager::current()->playSoundEffect(sound);
  }
  // Runs for a cap without a bonus too, so a game's hook must not assume there is one.
  self().afterBonusShown();
}

// ---------------------------------------------------------------- template

template <class Self, class Shadow, class Manager>
engine::SceneObject* CapBody<Self, Shadow, Manager>::buildTemplate(const std::string& className,
                                                                   engine::Transform* parent) {
  CapFaceParts parts;
  engine::SceneObject* root = buildCapRoot(className, parent, Self::kFamily, parts);
  Self* cap = dynamic_cast<Self*>(root->addComponent(className));
  if (!cap) {
    // The half-built root is removed before the throw, so no stray object stays under the parent.
    engine::SceneObject::destroyImmediate(root);
    throw std::runtime_error(std::string(Self::kFamily.className) + "::buildTemplate " + className +
                             " is not a cap class");
  }
  // Assigns the whole CapWidgets base at once, so a widget added to that struct arrives here
  // without another line. takeOwnParts runs later and can rely on these fields.
  static_cast<CapWidgets&>(*cap) = parts.widgets;
  cap->CapImg_ = parts.face;
  cap->sprites = sheetFor(className);
  // The last frame of the sheet is the face at rest.
  if (!cap->sprites.empty()) parts.face->setSprite(cap->sprites.back());
  cap->takeOwnParts(parts, root);
  engine::Handle<Self> me(cap);
  // selectClick is virtual, so this one listener also serves the caps that override the tap. The
  // handle makes a click after the cap's destruction do nothing.
  parts.widgets.selectButton_->onClick.addListener([me] {
    if (Self* c = me.get()) c->selectClick();
  });
  return root;
}

}  // namespace boardcore
