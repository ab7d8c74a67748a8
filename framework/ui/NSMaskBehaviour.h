#pragma once
// Boards that take part in the canvas's stacking pass: one that hides what
// lies behind it deactivates the canvas children behind it while it is the
// front-most such board; one kept below the top line stays under the canvas's
// top-line marker. The two markers go on canvas children: NSDonotHideMe is
// never deactivated by the pass; NSDonotDisableMe has no effect on it.
#include "engine/core/Component.h"

class NSMaskBehaviour : public engine::Component {
 public:
  NSMaskBehaviour() { addKind(kKindMaskBehaviour); }
  bool hideBackward = true;
  bool displayUponTopLine = true;

  // The stacking pass looks for these on every canvas child each time it runs, so they
  // carry kind bits; the engine keeps the bits below 16 for its own classes.
  static constexpr uint32_t kKindMaskBehaviour = 1u << 16;
};

class NSDonotHideMe : public engine::Component {
 public:
  NSDonotHideMe() { addKind(kKindDonotHideMe); }
  static constexpr uint32_t kKindDonotHideMe = 1u << 17;
};

namespace engine {
template <>
struct ComponentKind<NSMaskBehaviour> {
  static constexpr uint32_t bit = NSMaskBehaviour::kKindMaskBehaviour;
};
template <>
struct ComponentKind<NSDonotHideMe> {
  static constexpr uint32_t bit = NSDonotHideMe::kKindDonotHideMe;
};
}  // namespace engine

class NSDonotDisableMe : public engine::Component {};
