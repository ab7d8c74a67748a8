#pragma once
// A cap's bonus badges, alike on both boards: the letter highlight's slow pulse
// and the bonus star's sparkle (a fade, a swell and a full turn, then a pause
// drawn from the effects stream), the badge picture of a bonus and the sound it
// makes when the cap turns over.
#include <memory>

#include "board/CapEnums.h"

namespace engine {
class Transform;
struct Sprite;
}  // namespace engine

namespace boardcore {

void pulseLetterHighlight(engine::Transform& highlight);
void sparkleBonusStar(engine::Transform& star);

// The badge of a bonus: "Images/CapBonusType/CapBonusType" + its number.
std::shared_ptr<engine::Sprite> bonusBadgeSprite(CapBonusType b);
// "Audio/bonus1" to "Audio/bonus6" for X2, X3, X5, Star, Coin and Letter; `clock` for the Clock
// bonus and `none` for any other value (each board decides what those two sound like).
const char* bonusSoundOf(CapBonusType b, const char* clock, const char* none);

}  // namespace boardcore
