#pragma once
// Boards that take part in the canvas's stacking pass: one that hides what
// lies behind it deactivates the canvas children behind it while it is the
// front-most such board; one kept below the top line stays under the canvas's
// top-line marker. The two markers go on canvas children: NSDonotHideMe is
// never deactivated by the pass; NSDonotDisableMe has no effect on it.
#include "engine/core/Component.h"

class NSMaskBehaviour : public engine::Component {
 public:
  bool hideBackward = true;
  bool displayUponTopLine = true;
};

class NSDonotHideMe : public engine::Component {};

class NSDonotDisableMe : public engine::Component {};
