/*
 * Turns a round number into a localised title and writes it to the label once, at start.
 */
#include "board/hud/GameLevelText.h"

#include "board/BoardServices.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"

ENGINE_REGISTER_COMPONENT(GameLevelText);

std::string GameLevelText::titleFor(int round) {
  if (round >= 20021 && round <= 20040) return NSLocalize::localizeForCode("限时挑战");
  // Rounds above 20000 are numbered from that base, so 20005 reads as 5, while 20000 itself keeps
  // its full number.
  return numberedTitle(round > 20000 ? round - 20000 : round);
}

std::string GameLevelText::numberedTitle(int number) {
  std::string text = NSLocalize::localizeForCode("第{0}关");
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

void GameLevelText::start() {
  if (engine::Text* t = gameLevelLabel.get()) t->setText(titleFor(BoardServices::gameRound()));
}
