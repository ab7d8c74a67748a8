#pragma once
// The shadow under one cap, on the shadows layer (the body both boards share,
// board/core/CapShadowBody.h): it follows its cap at (6, -6) and, while a plain
// or black cap flies off, drifts further right and down every frame; the drift
// is never reset.
#include "board/core/CapShadowBody.h"

class SingleCap;

class SingleCapShadow : public boardcore::CapShadowBody<SingleCapShadow, SingleCap> {
 public:
  static constexpr bool kRestartsDrift = false;

  static engine::SceneObject* buildTemplate(engine::Transform* parent);
};

extern template class boardcore::CapShadowBody<SingleCapShadow, SingleCap>;
