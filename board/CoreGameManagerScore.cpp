// The count of one removal batch: removed caps, multipliers and stars, coins,
// clock bonuses and letters, the targets; the batch's points, doubled with each
// further step of a cascade; the floating labels; and the board achievements.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/FloatScore.h"
#include "board/hud/ActivityTimeText.h"
#include "board/RoundRecords.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace {
constexpr int kClockBonusSeconds = 10;
constexpr int kLabelStep = 60;
// This count has to be exceeded, not just reached: 14 pieces are not enough, 15 are.
constexpr int kBoardAchievementCount = 14;
}  // namespace

// Each cap is worth the multiplier plus twice the batch's distance from 3, and each star adds 10
// before the doubling. Five caps with multiplier 1 and no star give 5 * (1 + 2 * 2) = 25 points;
// as the third step of a cascade they give 25 * 2 * 2 = 100.
int CoreGameManager::batchPoints(int n, int multiplier, int stars, int comboTimes) {
  // The distance counts both ways, so it is never negative: n = 2 gives 1 and n = 5 gives 2.
  const int64_t gap = n >= 3 ? n - 3 : 3 - n;
  int64_t points = static_cast<int64_t>(n) * (multiplier + 2 * gap) + 10 * static_cast<int64_t>(stars);
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Each further cascade step doubles the points; the doubling stops at the
  // largest 32-bit value instead of wrapping round.
  for (int i = 1; i < comboTimes && points < kMax; ++i) points *= 2;
  // The last doubling may pass the limit: 1,500,000,000 is still below it and becomes
  // 3,000,000,000, which fits in 64 bits and is cut here to 2,147,483,647.
  return static_cast<int>(std::min(points, kMax));
}

// The listener is called before anything is counted, so it sees the score and targets as they
// stood before this batch. The loop then gathers multiplier and stars, which must be complete
// before batchPoints runs.
void CoreGameManager::calculateScoreAndDisplayAnimations(const std::vector<Cap*>& caps) {
  if (batchListener) batchListener(caps);
  const int n = static_cast<int>(caps.size());
  CapMatchData& data = *saveData;
  data.currentRemovedCount += n;
  // Multiplier bonuses add up instead of multiplying: one X2 and one X5 in a batch give 1 + 2 + 5
  // = 8.
  int m = 1;
  int stars = 0;
  const RoundType type = roundType();
  for (Cap* c : caps) {
    if (!c) continue;
    // Only ever raised here; a batch without specials leaves the flag as it was.
    if (isSpecialCapType(c->type)) isSpecialMatching = true;
    switch (c->bonusType) {
      case CapBonusType::X2: m += 2; break;
      case CapBonusType::X3: m += 3; break;
      case CapBonusType::X5: m += 5; break;
      case CapBonusType::Star: ++stars; break;
      case CapBonusType::Coin:
        if (type == RoundType::CollectCoin) data.currentTargetCount += 1;
        break;
      case CapBonusType::Clock:
        if (type == RoundType::ActivityArcade && activityTimeText) activityTimeText->addCountTime(kClockBonusSeconds);
        break;
      case CapBonusType::Letter: collectLetter(c->indexChar); break;
      default: break;
    }
    // Runs for each cap present whatever its bonus, so a cap with a star or coin also counts
    // toward a per-kind goal.
    checkCurrentTargetDic(c);
  }
  const int points = batchPoints(n, m, stars, data.comboTimes);
  data.score += static_cast<float>(points);
  displayFloatScores(caps, points);
  achieveToGameCenter(n);
}

// ---------------------------------------------------------------- floating labels

namespace {
FloatScore* labelAt(engine::Transform* layer, engine::Vector3 at, const std::string& text) {
  FloatScore* label = FloatScore::create(layer);
  if (!label) return nullptr;
  label->transform().setLocalPosition(at);
  label->LoadData(text);
  return label;
}
}  // namespace

// Stacks up to three labels downward, kLabelStep apart. With a score, comboTimes 3 and maxMatch 5,
// the score stands at the position, COMBO3 60 below it and MATCH5 120 below it; without the combo
// label, MATCH5 moves up to 60 below.
void CoreGameManager::displayFloatScoreByPosition(engine::Vector3 position, int currentScore, int maxMatch) {
  engine::SceneObject* layer = willRemovedLayer();
  if (!layer) return;
  auto animate = [this](FloatScore* label) {
    if (!label) return;
    // The label has no size until its action runs, and the action grows it from zero.
    label->transform().setLocalScale({0.f, 0.f, 0.f});
    TransformExtend::runAction(&label->transform(), getDisplayFloatScoreAnimation(&label->transform()));
  };
  if (currentScore != 0) animate(labelAt(&layer->transform(), position, std::to_string(currentScore)));
  float below = kLabelStep;
  if (saveData->comboTimes > 2) {
    animate(labelAt(&layer->transform(), position + engine::Vector3{0.f, -below, 0.f},
                    "COMBO" + std::to_string(saveData->comboTimes)));
    below += kLabelStep;
  }
  if (maxMatch >= 4)
    animate(
        labelAt(&layer->transform(), position + engine::Vector3{0.f, -below, 0.f}, "MATCH" + std::to_string(maxMatch)));
}

// The label is created under the parent and then handed to the removed layer, so it no longer
// hangs on a piece that may go away before the animation ends. Without that layer it stays under
// the parent.
void CoreGameManager::displayFloatScoreByParent(engine::SceneObject* parent, int currentScore) {
  if (currentScore == 0 || !parent) return;
  FloatScore* label = FloatScore::create(&parent->transform());
  if (!label) return;
  label->LoadData(std::to_string(currentScore));
  if (engine::SceneObject* layer = willRemovedLayer()) label->transform().setParent(&layer->transform(), true);
  label->transform().setLocalScale({0.f, 0.f, 0.f});
  TransformExtend::runAction(&label->transform(), getDisplayFloatScoreAnimation(&label->transform()));
}

// The label grows and fades in over 0.2 s, rises 40 over 1.15 s and is then destroyed, so whoever
// runs this action must not keep the label beyond about 1.35 s.
std::shared_ptr<NSSequence> CoreGameManager::getDisplayFloatScoreAnimation(engine::Transform* tran) {
  engine::Handle<engine::SceneObject> obj(tran ? &tran->object() : nullptr);
  return std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
      std::make_shared<NSScaleTo>(0.f, 0.f),
      std::make_shared<NSSpawn>(std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSFadeTo>(1.f, 0.2f),
                                                                   std::make_shared<NSScaleTo>(1.f, 0.2f)}),
      std::make_shared<NSMoveBy>(engine::Vector3{0.f, 40.f, 0.f}, 1.15f), std::make_shared<NSCallFunc>([obj] {
        // The handle is asked again at the end, because the label may already be gone by then.
        if (engine::SceneObject* o = obj.get()) engine::SceneObject::destroy(o);
      })});
}

// ---------------------------------------------------------------- achievements

void CoreGameManager::achievementByCountSpecialCaps() {
  // The walk over the board is skipped only when both achievements are complete; with one still
  // open, both counts are made again.
  if (BoardServices::achieveIsCompletedByKey(12) && BoardServices::achieveIsCompletedByKey(13)) return;
  int specials = 0, blacks = 0;
  saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    const Cap* c = h.get();
    if (!c) return;
    if (isSpecialCapType(c->type)) ++specials;
    if (c->type == CapType::Black) ++blacks;
  });
  if (specials > kBoardAchievementCount) BoardServices::achieveByKey(12);
  if (blacks > kBoardAchievementCount) BoardServices::achieveByKey(13);
}
