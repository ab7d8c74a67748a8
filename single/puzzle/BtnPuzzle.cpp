/*
 * Places the puzzle lobby's button and opens the chapter map when it is tapped. The template puts
 * the component on the button's own scene object, start finds the button there and adds the
 * listener, and a tap leads to closeClick, which shows the map through the canvas.
 */
#include "single/puzzle/BtnPuzzle.h"

#include "board/BoardServices.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "single/puzzle/BoardSinglePuzzleBigRound.h"

ENGINE_REGISTER_COMPONENT(BtnPuzzle);

namespace {
// The puzzle lobby's own piece: the button to the chapter map below the lobby's panel.
engine::TemplateRegistration lobbyTemplate(BtnPuzzle::kLobbyTemplate, [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("PuzzleLobby", parent);
  engine::Button* b =
      NSUIBuild::button("BtnPuzzle", &root->transform(), {300, 96}, {0, -150}, "Images/UI/buttonGreen", "解谜关卡", 34);
  b->object().addComponent<BtnPuzzle>();
  return root;
});
}  // namespace

void BtnPuzzle::start() {
  button = object().getComponent<engine::Button>();
  if (engine::Button* b = button.get()) {
    // The listener holds a handle, so a tap after the component is gone does nothing.
    engine::Handle<BtnPuzzle> self(this);
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
  }
}

void BtnPuzzle::closeClick() {
  BoardServices::playSoundEffect("Audio/tap_button");
  NSUICanvas* ui = BoardServices::ui();
  // A missing canvas and a map that could not be shown end the same way, with a log line and the
  // lobby left as it was.
  if (!ui || !ui->show<BoardSinglePuzzleBigRound>()) engine::Log::info("BtnPuzzle: the chapter map opens nothing here");
}
