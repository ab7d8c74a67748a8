/*
 * Opens an activity's lobby board from its button. start() finds the Button on the component's own
 * object and routes clicks to closeClick(), which asks the subclass for a board name and checks it
 * before showing anything.
 */
#include "rounds/activity/BtnActivity.h"

#include <string>

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BtnActivityArcade);
ENGINE_REGISTER_COMPONENT(BtnActivityMemory);
ENGINE_REGISTER_COMPONENT(BtnActivityChallengeRound);

void BtnActivity::start() {
  button = object().getComponent<engine::Button>();
  engine::Handle<BtnActivity> self(this);
  if (auto* b = button.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
}

void BtnActivity::closeClick() {
  RoundScreens::tapSound();
  const std::string name = boardName();
  // Both are needed: the registered component type and the layout template, keyed by board folder
  // plus name.
  if (!engine::TypeRegistry::shared().has(name) ||
      !engine::Templates::shared().has(std::string(NSUICanvas::BoardFolder) + name)) {
    engine::Log::info("{}::closeClick: {} is not provided; nothing opens", object().name(), name);
    return;
  }
  GameManager* gm = GameManager::current();
  // Stored before the canvas is looked up, so the choice is remembered even when there is no
  // canvas to show it on.
  gm->lastShowBoard = name;
  if (NSUICanvas* ui = gm->canvas()) ui->show(std::string_view(name));
}
