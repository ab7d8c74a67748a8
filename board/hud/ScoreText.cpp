/*
 * Counts the displayed score toward the real one, a step after each frame, and stops writing once
 * they match.
 */
#include "board/hud/ScoreText.h"

#include <cmath>
#include <string>

#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(ScoreText);

// A gap of 57 from 0 gives 5.7 + 7 = 12.7, shown as 13. A gap of 1 gives 1.1, which rounds to 1
// and lands exactly.
int ScoreText::nextShown(int a, int b) {
  const int gap = b - a;
  // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
  const float next = static_cast<float>(a) + static_cast<float>(gap) / 10.f + static_cast<float>(gap % 10);
  return static_cast<int>(std::nearbyint(next));
}

void ScoreText::start() {
  if (engine::Text* t = scoreLabel.get()) t->setText(std::to_string(shown_));
}

void ScoreText::lateUpdate() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm || !gm->saveData) return;
  const int target = static_cast<int>(std::nearbyint(gm->saveData->score));
  if (target == shown_) return;
  shown_ = nextShown(shown_, target);
  if (engine::Text* t = scoreLabel.get()) t->setText(std::to_string(shown_));
}
