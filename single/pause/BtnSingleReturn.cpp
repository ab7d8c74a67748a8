/*
 * Puts a pause button beside the single-player board and, on a tap, pauses the live round and
 * opens its pause board. build creates the object with its image, button and label, and start
 * later finds that button and connects it to closeClick.
 */
#include "single/pause/BtnSingleReturn.h"

#include "board/BoardServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSUIBuild.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BtnSingleReturn);

namespace {
// The same name the pause board's template is registered under, after the board folder.
constexpr const char* PauseBoard = "BoardSingleRoundPause";
}

BtnSingleReturn* BtnSingleReturn::build(engine::SceneObject* parent) {
  auto* obj = engine::SceneObject::create("BtnSingleReturn", parent ? &parent->transform() : nullptr);
  auto& rt = obj->useTransform<engine::RectTransform>();
  rt.setSizeDelta({120.f, 60.f});
  // The parent's origin is its lower-left corner: the button stands below the board's left end.
  rt.setLocalPosition({80.f, 50.f, 0.f});
  NSUIBuild::image(obj, "Images/UI/buttonRed");
  obj->addComponent<engine::Button>();
  NSUIBuild::text(NSUIBuild::fill("Text", &obj->transform()), "暂停", 26);
  return obj->addComponent<BtnSingleReturn>();
}

void BtnSingleReturn::start() {
  closeBtn = object().getComponent<engine::Button>();
  // The listener holds a handle instead of a bare this, so that a tap after the component is gone
  // does nothing.
  engine::Handle<BtnSingleReturn> self(this);
  if (engine::Button* b = closeBtn.get())
    b->onClick.addListener([self] {
      if (BtnSingleReturn* me = self.get()) me->closeClick();
    });
}

void BtnSingleReturn::closeClick() {
  SingleGameManager* gm = SingleGameManager::existing();
  if (!gm) return;
  // The round is paused before the board opens over it; without a live round the tap does nothing,
  // not even a sound.
  gm->pauseGame();
  BoardServices::playSoundEffect("Audio/tap_button");
  gm->openSingleBoard(PauseBoard);
}
