// The score of every removal, with the Clock and Letter effects, the float
// texts over the removed caps and the match and combo achievements.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/BoardServices.h"
#include "board/FloatScore.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

#include "app/records/SingleRound.h"

// Turns each removal into points and shows them. calculateScoreAndDisplayAnimations adds to the
// counts that goalProgress reads, gathers the bonuses of the removed caps into a factor part and a
// flat part, and has removalGain combine them with round, difficulty and combo. The gain goes to
// saveData->score and then to the float texts, which are labels that destroy themselves when their
// animation ends.
int SingleGameManager::removalGain(int n, int a, int b, int round, int difficulty, int comboTimes) {
  // In 64 bits and held at the largest 32-bit value: the shift of a long combo would
  // otherwise wrap the gain negative.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  auto held = [kMax](int64_t v) { return std::clamp<int64_t>(v, -kMax - 1, kMax); };
  // With a 3, b 0 and difficulty 1, three caps give 3 * 3 = 9 and five give 5 * (3 + 4) = 35.
  int64_t g = held(static_cast<int64_t>(b) +
                   static_cast<int64_t>(n) * (static_cast<int64_t>(a) + 2 * std::abs(n - 3)) * difficulty);
  if (comboTimes >= 2) {
    const int shift = comboTimes - 1;
    // A combo of 3 in round 3 turns 35 into 105 and then, shifted by 2, into 420.
    g = held(static_cast<int64_t>(round) * g);
    // g is held to 32 bits and the shift is at most 31 here, so the product fits in 64 bits. From
    // 32 up, a nonzero gain would pass the limit anyway and goes straight to it.
    g = shift >= 32 ? (g > 0 ? kMax : g < 0 ? -kMax - 1 : 0) : held(g * (int64_t{1} << shift));
  }
  return static_cast<int>(g);
}

// n is the length of the list, so a null entry is skipped in the loop but still counts as removed.
void SingleGameManager::calculateScoreAndDisplayAnimations(const std::vector<SingleCap*>& willRemovedCaps) {
  SingleCapMatchData& d = *saveData;
  const int n = static_cast<int>(willRemovedCaps.size());
  d.currentRemovedCount += n;
  GameManager* game = GameManager::current();
  if (auto& player = game->playerData) {
    // The absent marker of the player record counts as none matched yet.
    if (player->totalMatches == NSObj::default_value) player->totalMatches = 0;
    player->totalMatches += n;
  }
  int a = d.round;
  int b = 0;
  for (SingleCap* c : willRemovedCaps) {
    if (!c) continue;
    if (static_cast<int>(c->type) >= 300) isSpecialMatching = true;
    switch (c->bonusType) {
      // The multipliers add to a instead of multiplying the gain: in round 4, three caps with one
      // X2 give 3 * (4 + 2) = 18 instead of 12 at difficulty 1.
      case CapBonusType::X2: a += 2; break;
      case CapBonusType::X3: a += 3; break;
      case CapBonusType::X5: a += 5; break;
      // Star points are flat, 40 in round 4, and are not scaled by cap count or difficulty; a
      // combo still multiplies them.
      case CapBonusType::Star: b += d.round * 10; break;
      case CapBonusType::Clock:
        if (rowType() == SingleRoundType::Arcade) addCountTime(10);
        break;
      case CapBonusType::Letter: collectLetter(c->indexChar); break;
      default: break;
    }
  }
  const int g = removalGain(n, a, b, d.round, static_cast<int>(d.difficulty), d.comboTimes);
  d.score += static_cast<float>(g);
  displayFloatScores(willRemovedCaps, g);
  achieveToGameCenter(n);
}

// ---------------------------------------------------------------- float texts

void SingleGameManager::displayFloatScoreByPosition(engine::Vector3 position, int currentScore, int maxMatch) {
  engine::SceneObject* layer = willRemovedLayer();
  if (!layer) return;
  auto show = [this, layer](engine::Vector3 at, const std::string& text) {
    FloatScore* label = FloatScore::create(&layer->transform());
    if (!label) return;
    label->transform().setLocalPosition(at);
    label->LoadData(text);
    TransformExtend::runAction(&label->transform(), getDisplayFloatScoreAnimation(&label->transform()));
  };
  if (currentScore != 0) show(position, std::to_string(currentScore));
  // The combo text starts at 3, although removalGain already rewards a combo of 2.
  const bool combo = saveData->comboTimes > 2;
  if (combo) show(position + engine::Vector3{0.f, -60.f, 0.f}, "COMBO" + std::to_string(saveData->comboTimes));
  if (maxMatch >= 4)
    show(position + engine::Vector3{0.f, combo ? -120.f : -60.f, 0.f}, "MATCH" + std::to_string(maxMatch));
}

std::shared_ptr<NSSequence> SingleGameManager::getDisplayFloatScoreAnimation(engine::Transform* tran) {
  if (tran) tran->setLocalScale({0.f, 0.f, 0.f});
  // The label may be destroyed before the sequence ends; the handle then yields null and the
  // callback does nothing.
  engine::Handle<engine::SceneObject> obj(tran ? &tran->object() : nullptr);
  // Pop in while rising; at the end of the rise the shrink and fade start and the text goes in the same step.
  auto popIn = std::make_shared<NSSpawn>(std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSScaleTo>(1.f, 0.2f),
                                                                            std::make_shared<NSFadeTo>(1.f, 0.2f)});
  auto rise = std::make_shared<NSSpawn>(
      std::vector<NSFiniteTimeActionPtr>{popIn, std::make_shared<NSMoveBy>(engine::Vector3{0.f, 40.f, 0.f}, 1.15f)});
  return std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{rise, std::make_shared<NSCallFunc>([obj] {
                                                                           if (engine::SceneObject* o = obj.get())
                                                                             engine::SceneObject::destroy(o);
                                                                         })});
}

// ---------------------------------------------------------------- achievements
