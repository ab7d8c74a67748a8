/*
 * Runs the round's countdown and its low-time warning. The time itself lives in the controller's
 * `saveData`; this component keeps only the part of a second gathered so far and two flags, one
 * for counting and one for the warning. Starting raises the first flag, the fixed step then takes
 * seconds off and ends the round, and a bonus or a stop brings the label back to normal.
 */
#include "single/hud/SingleTimeText.h"

#include "app/net/ServerEnums.h"
#include "board/core/FixedStepTime.h"
#include "board/hud/ActivityTimeText.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/math/NSMath.h"
#include "single/hud/SingleHudPiece.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(SingleTimeText);

namespace {
const engine::Color kRed{1.f, 0.f, 0.f, 1.f};
// Gives `shownText` something lasting to return by reference when there is no label.
const std::string kNoText;
}  // namespace

void SingleTimeText::start() {
  if (!timeText_) timeText_ = object().getComponent<engine::Text>();
  // A countdown begun before this start has already written its time, which the dashes must not
  // replace.
  if (engine::Text* t = timeText_.get(); t && !startime) t->setText("--/--");
}

const std::string& SingleTimeText::shownText() const {
  const engine::Text* t = timeText_.get();
  return t ? t->text() : kNoText;
}

void SingleTimeText::showTime(int seconds) {
  if (engine::Text* t = timeText_.get()) t->setText(NSMath::TimeSecondToMMSS(static_cast<float>(seconds)));
}

void SingleTimeText::startCountTime() {
  startime = true;
  if (SingleGameManager* gm = singlehud::controllerOf(*this)) showTime(gm->saveData->timeCount);
}

void SingleTimeText::stopCountTime() {
  startime = false;
  isLessTime = true;
  resumeNormal();
}

void SingleTimeText::addCountTime(int n) {
  SingleGameManager* gm = singlehud::controllerOf(*this);
  if (!gm) return;
  gm->saveData->timeCount += n;
  gm->playSoundEffect("Audio/time_add");
  // With 8 s left and the warning on, a bonus of 5 gives 13 and ends it; a bonus of 2 gives 10,
  // which is not above the limit, so the pulse goes on.
  if (isLessTime && gm->saveData->timeCount > ActivityTimeText::kLowTime) {
    isLessTime = false;
    resumeNormal();
  }
}

void SingleTimeText::resumeNormal() {
  engine::Text* t = timeText_.get();
  if (!t) return;
  t->setColor(engine::Color::white());
  // The pulse is stopped before the scale is reset, as a running pulse would go on changing it.
  TransformExtend::stopAllAction(&t->transform());
  t->transform().setLocalScale({1.f, 1.f, 1.f});
}

void SingleTimeText::warning() {
  engine::Text* t = timeText_.get();
  if (!t) return;
  t->setColor(kRed);
  // The pulse repeats, so its callback holds a handle and looks up label and controller again each
  // time.
  engine::Handle<SingleTimeText> self(this);
  TransformExtend::runAction(&t->transform(), ActivityTimeText::warningPulse([self] {
    if (SingleTimeText* me = self.get())
      if (SingleGameManager* gm = singlehud::controllerOf(*me)) gm->playSoundEffect("Audio/time_waring");
  }));
}

void SingleTimeText::fixedUpdate() {
  if (!startime) return;
  SingleGameManager* gm = singlehud::controllerOf(*this);
  if (!gm) return;
  // Read once before the round can end, so the tests below all judge by the same kind even if
  // ending the round changes the row.
  const SingleRoundType kind = gm->rowType();
  times += ActivityTimeText::unscaledFixedStep();
  if (boardcore::exceededSeconds(times, 1.f)) {
    gm->saveData->timeCount -= 1;
    if (gm->saveData->timeCount <= 0) {
      // Cleared before the calls that end the round, so a countdown they might start is not
      // switched off again here.
      startime = false;
      if (kind == SingleRoundType::Memory) gm->bonusRoundTimeup();
      if (kind == SingleRoundType::Arcade) gm->arcadeRoundTimeup();
    }
    // Read again after those calls, so the label shows the time as they left it.
    showTime(gm->saveData->timeCount);
    times = 0.f;
  }
  // The flag lets the warning start once; without it each fixed step at 10 s or less would add
  // another pulse.
  if (kind == SingleRoundType::Arcade && gm->saveData->timeCount <= ActivityTimeText::kLowTime && !isLessTime) {
    isLessTime = true;
    warning();
  }
}
