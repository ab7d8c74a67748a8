/*
 * Sizes the rectangle to its text's preferred size, rounded up to whole units; differences within
 * 0.001 are left alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void ContentSizeFitter::fit() {
  auto* text = object().getComponent<Text>();
  auto* rt = RectTransform::of(object());
  if (!text || !rt) return;
  if (horizontal_ == FitMode::PreferredSize) {
    float w = std::ceil(text->preferredWidth());
    if (std::fabs(rt->size().x - w) > 0.001f) rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
  }
  if (vertical_ == FitMode::PreferredSize) {
    // Asked only after the width is set, so the text is measured with its new width in place.
    float h = std::ceil(text->preferredHeight());
    if (std::fabs(rt->size().y - h) > 0.001f) rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
  }
}

}  // namespace engine
