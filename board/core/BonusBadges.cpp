#include "board/core/BonusBadges.h"

#include <memory>
#include <vector>

#include "board/BoardRandom.h"
#include "framework/actions/NSActions.h"

namespace boardcore {

void pulseLetterHighlight(engine::Transform& highlight) {
  auto pulse = std::make_shared<NSSequence>(
      std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSFadeTo>(1.f, 0.8f), std::make_shared<NSDelayTime>(0.7f),
                                         std::make_shared<NSFadeTo>(0.58f, 0.8f), std::make_shared<NSDelayTime>(0.2f)});
  TransformExtend::runAction(&highlight, std::make_shared<NSRepeatForever>(pulse));
}

void sparkleBonusStar(engine::Transform& star) {
  // A cosmetic draw: the sparkle's pause.
  const float wait = BoardRandom::effects().range(2.f, 4.f);
  auto fade = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSFadeTo>(1.f, 0.5f),
                                                                              std::make_shared<NSDelayTime>(1.f),
                                                                              std::make_shared<NSFadeTo>(0.f, 0.5f)});
  auto scale = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSScaleTo>(1.2f, 1.f),
                                                                               std::make_shared<NSScaleTo>(0.8f, 1.f)});
  auto turn = std::make_shared<NSRotateBy>(360.f, 2.f);
  auto sparkle = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
      std::make_shared<NSSpawn>(std::vector<NSFiniteTimeActionPtr>{fade, scale, turn}),
      std::make_shared<NSDelayTime>(wait)});
  TransformExtend::runAction(&star, std::make_shared<NSRepeatForever>(sparkle));
}

}  // namespace boardcore
