/*
 * Moves the score label towards the round's score a step per frame. After each frame's updates the
 * float score is turned into a whole target, and if the shown number differs, the next number on
 * the way is written.
 */
#include "single/hud/SingleScoreText.h"

#include <cmath>
#include <limits>

#include "board/hud/ScoreText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "single/hud/SingleHudPiece.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(SingleScoreText);

int SingleScoreText::nextShown(int shown, int target) {
  if (shown == 0) return target;
  if (shown == target) return shown;
  return ScoreText::nextShown(shown, target);
}

// For example, 12.5 gives 12 and 13.5 gives 14.
int SingleScoreText::target(float score) {
  // std::nearbyint rounds halves to even in the default rounding mode; the score is held in the int range.
  const double r = std::nearbyint(static_cast<double>(score));
  // The comparison is negated so that NaN, which compares false with everything, also ends here
  // instead of reaching the cast. A score of 3e9 gives 2147483647.
  if (!(r < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  if (r < 0.0) return static_cast<int>(std::max(r, static_cast<double>(std::numeric_limits<int>::min())));
  return static_cast<int>(r);
}

void SingleScoreText::write(int v) {
  shown_ = v;
  if (engine::Text* t = scoreLabel.get()) t->setText(std::to_string(v));
}

void SingleScoreText::start() {
  if (!scoreLabel) scoreLabel = object().getComponent<engine::Text>();
  write(shown_);
}

void SingleScoreText::lateUpdate() {
  SingleGameManager* gm = singlehud::controllerOf(*this);
  if (!gm) return;
  const int t = target(gm->saveData->score);
  if (t != shown_) write(nextShown(shown_, t));
}
