#pragma once
// What the two recolouring specials of the single-player board share: the
// replacement of a neighbour by a plain cap of another colour under a colour
// effect (the new cap takes the cell, shadow, bonus and letter; the old one is
// hidden at once and destroyed when the effect ends), the repaint of a
// neighbouring paint or bomb, and the alien's colour effect.
#include "board/CapEnums.h"
#include "board/caps/CapEffects.h"

class SingleCap;

// The alien's colour effect: colour pictures drawn at random (initRandom) and
// flickered once over a cap the alien replaces, 7 frames of 0.15 s.
class SingleCapAlienRandomColor : public CapAlienRandomColor {};

namespace singlerecolour {

// The effect over a replaced cap and how long it lasts.
enum class ColourEffect { AlienRandomColor, PaintSmoke };
constexpr float kAlienColourSeconds = 7 * 0.15f;
constexpr float kPaintSmokeSeconds = 0.15f + 0.5f + 0.1f;
inline float effectSeconds(ColourEffect e) {
  return e == ColourEffect::AlienRandomColor ? kAlienColourSeconds : kPaintSmokeSeconds;
}

// Replaces `old`, a neighbour of `special`, by a new cap of the plain colour `colour`
// under the colour effect `effect`; the effect's end runs on `special`'s timeline.
// The new cap, or null (logged, `old` kept) for a colour outside the plain 100 to 106.
SingleCap* replaceNeighbour(SingleCap* special, SingleCap* old, CapColor colour, ColourEffect effect);

// Gives a paint or a bomb its new colour through its own repaint; false (nothing
// changed) for any other cap.
bool repaintSurface(SingleCap* cap, CapColor newColor);

}  // namespace singlerecolour
