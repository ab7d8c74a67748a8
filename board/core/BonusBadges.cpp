/*
 * Supplies the look and sound of a bonus: two endless animations, run on a transform the caller
 * gives, and two lookups by bonus kind. The animations repeat until the actions on that transform
 * are stopped, as CapBody::stopChildStarAnimations does. Neither switches the object on, so the
 * caller shows it first.
 */
#include "board/core/BonusBadges.h"

#include <memory>
#include <string>
#include <vector>

#include "board/BoardRandom.h"
#include "engine/resources/Resources.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSGameManager.h"

namespace boardcore {

// One round lasts 2.5 s: 0.8 s up to full opacity, 0.7 s held, 0.8 s down to 0.58 and 0.2 s held.
void pulseLetterHighlight(engine::Transform& highlight) {
  auto pulse = std::make_shared<NSSequence>(
      std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSFadeTo>(1.f, 0.8f), std::make_shared<NSDelayTime>(0.7f),
                                         std::make_shared<NSFadeTo>(0.58f, 0.8f), std::make_shared<NSDelayTime>(0.2f)});
  TransformExtend::runAction(&highlight, std::make_shared<NSRepeatForever>(pulse));
}

// The pause is drawn once per call, so a star repeats at its own fixed period of 4 to 6 s, and
// stars started together can drift apart.
void sparkleBonusStar(engine::Transform& star) {
  // A cosmetic draw: the sparkle's pause.
  const float wait = BoardRandom::effects().range(2.f, 4.f);
  auto fade = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSFadeTo>(1.f, 0.5f),
                                                                              std::make_shared<NSDelayTime>(1.f),
                                                                              std::make_shared<NSFadeTo>(0.f, 0.5f)});
  auto scale = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSScaleTo>(1.2f, 1.f),
                                                                               std::make_shared<NSScaleTo>(0.8f, 1.f)});
  auto turn = std::make_shared<NSRotateBy>(360.f, 2.f);
  // The fade, the scaling and the turn each add up to 2 s, so they finish together; the fade ends
  // at 0, which keeps the star invisible during the pause.
  auto sparkle = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
      std::make_shared<NSSpawn>(std::vector<NSFiniteTimeActionPtr>{fade, scale, turn}),
      std::make_shared<NSDelayTime>(wait)});
  TransformExtend::runAction(&star, std::make_shared<NSRepeatForever>(sparkle));
}

std::shared_ptr<engine::Sprite> bonusBadgeSprite(CapBonusType b) {
  const std::string name = NSEnumOf<CapBonusType>().name();
  return engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + name + "/" + name +
                                                std::to_string(static_cast<int>(b)));
}

// `clock` and `none` come back unchanged, null included.
const char* bonusSoundOf(CapBonusType b, const char* clock, const char* none) {
  switch (b) {
    case CapBonusType::X2: return "Audio/bonus1";
    case CapBonusType::X3: return "Audio/bonus2";
    case CapBonusType::X5: return "Audio/bonus3";
    case CapBonusType::Star: return "Audio/bonus4";
    case CapBonusType::Coin: return "Audio/bonus5";
    case CapBonusType::Clock: return clock;
    case CapBonusType::Letter: return "Audio/bonus6";
    default: return none;
  }
}

}  // namespace boardcore
