#pragma once
// Three stars: the first `star` of the panel's first three children are
// coloured white, the rest black.
#include "engine/core/Component.h"

class NSStarPanel : public engine::Component {
 public:
  void setStar(int star);
};
