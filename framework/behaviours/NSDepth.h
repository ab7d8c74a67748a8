#pragma once
// Sets a drawing order when the object starts: a UI element gets a canvas of
// its own with override sorting at `order`; any other object gives `order` to
// its renderers and those of its active descendants. maxOrder keeps the
// largest order seen in the whole run.
#include "engine/core/Component.h"

class NSDepth : public engine::Component {
 public:
  int order = 0;
  static int maxOrder;

 protected:
  void start() override;
};
