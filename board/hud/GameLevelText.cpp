#include "board/hud/GameLevelText.h"

#include "board/BoardServices.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"

ENGINE_REGISTER_COMPONENT(GameLevelText);

std::string GameLevelText::titleFor(int round) {
  if (round >= 20021 && round <= 20040) return NSLocalize::localizeForCode("限时挑战");
  std::string text = NSLocalize::localizeForCode("第{0}关");
  const std::string number = std::to_string(round > 20000 ? round - 20000 : round);
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
  return text;
}

void GameLevelText::start() {
  if (engine::Text* t = gameLevelLabel.get()) t->setText(titleFor(BoardServices::gameRound()));
}
