#pragma once
// The shadow under a piece, on the shadows layer (the body both boards share,
// board/core/CapShadowBody.h): it follows its piece at (6, -6) and slides away
// down and to the right while a piece flies off; a new piece starts the slide again.
#include "board/core/CapShadowBody.h"

class Cap;

class CapShadow : public boardcore::CapShadowBody<CapShadow, Cap> {
 public:
  static constexpr bool kRestartsDrift = true;

  static engine::SceneObject* buildTemplate(engine::Transform* parent);
};

extern template class boardcore::CapShadowBody<CapShadow, Cap>;
