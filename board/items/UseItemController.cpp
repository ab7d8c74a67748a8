/*
 * Puts the board into the mode in which an item is aimed at a piece, and takes it out again.
 * buildParts makes the mask and the close button, both hidden; showMask shows them and moves the
 * usable pieces under this controller; closeMask moves pieces back and drops the item in use. A
 * tap on the button reaches closeMask through closeClick. Both directions walk the round state's
 * piece map, so pieces replaced in between are found as well.
 */
#include "board/items/UseItemController.h"

#include "board/Cap.h"
#include "board/CapsController.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSUIBuild.h"

ENGINE_REGISTER_COMPONENT(UseItemController);

namespace {
void setShown(engine::Component* c, bool shown) {
  if (c) c->object().setActive(shown);
}
}  // namespace

void UseItemController::buildParts() {
  engine::Transform* t = &transform();
  auto* maskObj = engine::SceneObject::create("mask", t);
  auto& rt = maskObj->useTransform<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the mask over the whole parent.
  rt.setAnchors({0.f, 0.f}, {1.f, 1.f});
  rt.setSizeDelta({0.f, 0.f});
  rt.setAnchoredPosition({0.f, 0.f});
  // The mask catches the taps on everything under it.
  mask_ = NSUIBuild::image(maskObj, "", engine::Color(0.f, 0.f, 0.f, 0.55f));
  maskObj->setActive(false);
  engine::Button* close =
      NSUIBuild::button("closeButton", t, {120.f, 50.f}, {0.f, 0.f}, "Images/UI/buttonRed", "取消", 22);
  // Right of the word bar, between the item bar and the target cells.
  close->transform().setLocalPosition({560.f, 872.f, 0.f});
  close->object().setActive(false);
  closeButton_ = close;
  if (!bound_) {
    bound_ = true;
    // The listener holds a handle instead of this, so a tap after the controller is gone does
    // nothing.
    engine::Handle<UseItemController> self(this);
    close->onClick.addListener([self] {
      if (UseItemController* me = self.get()) me->closeClick();
    });
  }
}

void UseItemController::closeClick() {
  if (CoreGameManager* gm = CoreGameManager::existing()) gm->playSoundEffect("Audio/tap_button");
  closeMask();
}

void UseItemController::showMask() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm) return;
  setShown(closeButton_.get(), true);
  setShown(mask_.get(), true);
  gm->saveData->capDic.forEach([this, gm](const std::string& key, const engine::Handle<Cap>& h) {
    Cap* c = h.get();
    // Only coloured pieces on cells without an item are lifted out; the others stay in their layer
    // beneath the mask.
    if (c && isColorCapType(c->type) && !gm->saveData->currentRoundItemDic.containsKey(key))
      c->transform().setParent(&transform(), false);
  });
}

// Hides the mask and button even without a game manager; the rest needs one. It can be called when
// nothing is shown, since it only sets the resting state again.
void UseItemController::closeMask() {
  CoreGameManager* gm = CoreGameManager::existing();
  setShown(closeButton_.get(), false);
  setShown(mask_.get(), false);
  if (!gm) return;
  engine::SceneObject* caps = gm->capsLayer();
  gm->saveData->capDic.forEach([caps](const std::string&, const engine::Handle<Cap>& h) {
    Cap* c = h.get();
    // Wider than the test in showMask: cells with an item are not left out, so a piece whose cell
    // gained one in the meantime also returns to its layer.
    if (c && caps && isColorCapType(c->type)) c->transform().setParent(&caps->transform(), false);
  });
  // The item, its colour and the colour board are let go together, so the next use starts without
  // leftovers.
  gm->useItem = false;
  gm->currentConsumeItem.reset();
  gm->currentConsumeItemColor.reset();
  gm->closeConsumeItemBoardColorSelect();
}
