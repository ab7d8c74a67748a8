#pragma once
// The on-screen button of a test component: a widget on an overlay canvas of
// its own, placed by a screen rectangle measured from the top-left corner in
// pixels, shown while the component is enabled and gone with its object.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"

class NSDebugButton {
 public:
  // The overlay object (a child of `owner`'s object) holding the button; `onPress` runs on each click.
  static engine::SceneObject* create(engine::Component& owner, const std::string& caption, engine::Rect screenRect,
                                     std::function<void()> onPress);
};
