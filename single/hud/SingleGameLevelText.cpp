/*
 * Shows either the memory title or the numbered title of the round in play. The start writes a
 * first text, and the fixed step then compares the controller's row and round with what is shown
 * and writes only on a difference. Once the memory title is up, this label does not go back to a
 * number.
 */
#include "single/hud/SingleGameLevelText.h"

#include "app/GameManager.h"
#include "board/hud/GameLevelText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "single/hud/SingleHudPiece.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(SingleGameLevelText);

std::string SingleGameLevelText::textFor(bool memory, int round) {
  return memory ? NSLocalize::localizeForCode("奖励关") : GameLevelText::numberedTitle(round);
}

void SingleGameLevelText::write(const std::string& text) {
  engine::Text* t = gameLevelLabel.get();
  if (!t) return;
  t->setFont(GameManager::current()->defaultFont);
  t->setText(text);
}

void SingleGameLevelText::start() {
  if (!gameLevelLabel) gameLevelLabel = object().getComponent<engine::Text>();
  const SingleGameManager* gm = singlehud::controllerOf(*this);
  // Only the kind of row is read here; the number written is still `round_`, and the first fixed
  // step corrects it.
  memoryShown_ = gm && gm->isMemoryRound();
  write(textFor(memoryShown_, round_));
}

void SingleGameLevelText::fixedUpdate() {
  const SingleGameManager* gm = singlehud::controllerOf(*this);
  if (!gm || memoryShown_) return;
  // The row may be read after this label started: a memory row then turns it to the memory text for good.
  if (gm->isMemoryRound()) {
    memoryShown_ = true;
    write(textFor(true, round_));
    return;
  }
  if (gm->saveData->round == round_) return;
  // Stored before the write so that the next fixed step finds no difference.
  round_ = gm->saveData->round;
  write(textFor(false, round_));
}
