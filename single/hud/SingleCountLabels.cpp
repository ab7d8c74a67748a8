/*
 * Keeps a number label in step with one value of the round. The base class does the work at start
 * and after each frame, while a subclass supplies the value to read and the handle of its text.
 */
#include "single/hud/SingleCountLabels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "single/hud/SingleHudPiece.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(SingleStepsBar);
ENGINE_REGISTER_COMPONENT(SinglePossibleMovesText);

void SingleCountLabel::write(int v) {
  shown_ = v;
  if (engine::Text* t = label().get()) t->setText(std::to_string(v));
}

void SingleCountLabel::start() {
  if (!label()) label() = object().getComponent<engine::Text>();
  const SingleGameManager* gm = singlehud::controllerOf(*this);
  // Without a controller the label still gets a number, the 0 that `shown_` begins with.
  write(gm ? value(*gm) : shown_);
}

void SingleCountLabel::lateUpdate() {
  const SingleGameManager* gm = singlehud::controllerOf(*this);
  if (!gm) return;
  // The text is set only on a change, so an unchanged number costs one comparison a frame.
  if (const int v = value(*gm); v != shown_) write(v);
}

int SingleStepsBar::value(const SingleGameManager& gm) const { return gm.saveData->currentSteps; }
int SinglePossibleMovesText::value(const SingleGameManager& gm) const { return gm.possibleMoves; }
