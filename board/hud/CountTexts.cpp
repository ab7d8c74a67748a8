/*
 * Shows whole numbers of the round as text: the base class polls its subclass's value after each
 * frame and rewrites the label only on a change.
 */
#include "board/hud/CountTexts.h"

#include <string>

#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(StepsText);
ENGINE_REGISTER_COMPONENT(PossibleMovesText);

void CountText::write(int v) {
  shown_ = v;
  written_ = true;
  if (engine::Text* t = label()) t->setText(std::to_string(v));
}

void CountText::start() {
  if (CoreGameManager* gm = CoreGameManager::existing(); gm && gm->saveData) write(value(*gm));
}

void CountText::lateUpdate() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm || !gm->saveData) return;
  const int v = value(*gm);
  // written_ covers a first value of 0, which equals the initial shown_ and would otherwise never
  // reach the label.
  if (!written_ || v != shown_) write(v);
}

int StepsText::value(const CoreGameManager& gm) const { return gm.saveData->currentSteps; }
int PossibleMovesText::value(const CoreGameManager& gm) const { return gm.possibleMoves; }
