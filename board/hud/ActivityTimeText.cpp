/*
 * Counts down the time held in the round's save data and mirrors it in the text. startCountTime
 * opens the gate that fixedUpdate checks, and each full second lowers the count, redraws it and,
 * at zero, calls the time-up method for the round's type. isLessTime is a latch that keeps the
 * warning from being started again on every step; addCountTime releases it.
 */
#include "board/hud/ActivityTimeText.h"

#include "board/CapMatchData.h"
#include "board/core/FixedStepTime.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/math/NSMath.h"

ENGINE_REGISTER_COMPONENT(ActivityTimeText);

namespace {
const engine::Color kRed{1.f, 0.f, 0.f, 1.f};
const engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

engine::Transform* textTransform(const engine::Handle<engine::Text>& t) { return t ? &t->transform() : nullptr; }
}  // namespace

void ActivityTimeText::start() {
  if (engine::Text* t = timeText_.get()) t->setText("--/--");
}

void ActivityTimeText::showTime() {
  CoreGameManager* gm = CoreGameManager::existing();
  engine::Text* t = timeText_.get();
  if (!gm || !t) return;
  t->setText(NSMath::TimeSecondToMMSS(static_cast<float>(gm->saveData->timeCount)));
}

// The gathered fraction in times is not reset, so a part of a second from before a pause still
// counts.
void ActivityTimeText::startCountTime() {
  startime = true;
  timeOver = false;
  showTime();
}

void ActivityTimeText::stopCountTime() {
  startime = false;
  isLessTime = true;
  timeOver = true;
  resumeNormal();
}

void ActivityTimeText::resumeNormal() {
  engine::Transform* tr = textTransform(timeText_);
  if (!tr) return;
  // The actions are stopped before the scale is reset, since a pulse may be cut off anywhere
  // between 1 and 1.5 and a running one would overwrite the reset.
  TransformExtend::stopAllAction(tr);
  tr->setLocalScale({1.f, 1.f, 1.f});
}

void ActivityTimeText::fixedUpdate() {
  if (!startime) return;
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm) return;
  times += unscaledFixedStep();
  if (boardcore::exceededSeconds(times, 1.f)) {
    CapMatchData& data = *gm->saveData;
    data.timeCount -= 1;
    if (data.timeCount <= 0) {
      // Counting is switched off before the time-up call, so later steps cannot take the count
      // further down or end the round twice.
      startime = false;
      const RoundType type = gm->roundType();
      if (type == RoundType::ActivityMemory) gm->doActivityMemoryRoundTimeup(false);
      if (type == RoundType::ActivityArcade) gm->doActivityArcadeRoundTimeup();
    }
    showTime();
    times = 0.f;
  }
  // Tested on every step, not just when a second passes, so a round that starts at 10 s or less
  // warns at once.
  if (gm->roundType() == RoundType::ActivityArcade && gm->saveData->timeCount <= kLowTime && !isLessTime) {
    isLessTime = true;
    warning();
  }
}

float ActivityTimeText::unscaledFixedStep() {
  // A fixed step lasts its length over the time scale in real time.
  const float scale = engine::Time::timeScale();
  // With a 0.02 s step and a time scale of 2, 0.01 s of real time passes. A scale of 0 yields 0
  // and avoids the division.
  return scale > 0.f ? engine::Time::fixedDeltaTime() / scale : 0.f;
}

// The waits and scalings add up to 1 s, so the sound comes once a second.
std::shared_ptr<NSAction> ActivityTimeText::warningPulse(std::function<void()> sound) {
  auto pulse = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
      std::make_shared<NSDelayTime>(0.8f), std::make_shared<NSCallFunc>(std::move(sound)),
      std::make_shared<NSScaleTo>(1.5f, 0.1f), std::make_shared<NSScaleTo>(1.f, 0.1f)});
  return std::make_shared<NSRepeatForever>(pulse);
}

void ActivityTimeText::warning() {
  engine::Text* t = timeText_.get();
  if (!t) return;
  t->setColor(kRed);
  engine::Handle<CoreGameManager> gm(CoreGameManager::existing());
  TransformExtend::runAction(&t->transform(), warningPulse([gm] {
    if (CoreGameManager* g = gm.get()) g->playSoundEffect("Audio/time_waring");
  }));
}

void ActivityTimeText::addCountTime(int seconds) {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm) return;
  gm->saveData->timeCount += seconds;
  gm->playSoundEffect("Audio/time_add");
  // Going from 8 to 13 ends the warning, while 5 to 10 does not, because the limit itself still
  // counts as low. The new time appears in the text at the next counted second.
  if (isLessTime && gm->saveData->timeCount > kLowTime) {
    isLessTime = false;
    if (engine::Text* t = timeText_.get()) t->setColor(kWhite);
    resumeNormal();
  }
}
