#pragma once
// The looping animations of a cap's bonus badges, alike on both boards: the
// letter highlight's slow pulse and the bonus star's sparkle (a fade, a swell
// and a full turn, then a pause drawn from the effects stream).
namespace engine {
class Transform;
}

namespace boardcore {

void pulseLetterHighlight(engine::Transform& highlight);
void sparkleBonusStar(engine::Transform& star);

}  // namespace boardcore
