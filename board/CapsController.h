#pragma once
// The drag input on the pieces layer (whose object is also the parent of every
// piece): a drag toward a neighbour swaps the two pieces.
#include "board/CapEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

class CapHelper;

class CapsController : public engine::Component {
 public:
  engine::Handle<CapHelper> capHelper;
  engine::Vector2 dragStartPosition;
  engine::Vector2 dragEndPosition;

  // The direction of the recorded drag.
  CapDirection getCapDirection() const;
};
