#pragma once
// A vertical list that scrolls by drag and by the mouse wheel, for board
// templates: a masked view that takes the pointer anywhere over it (so a drag
// or a wheel turn between rows still moves the list), the content the rows go
// under (anchored at the view's top and growing downward) and a scroll bar
// along the right edge that fades in while the list moves and out again after
// it stopped (NSAutoHideScrollbar on the list's root).
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
class Scrollbar;
class ScrollRect;
}  // namespace engine

class NSUIScrollList {
 public:
  struct Parts {
    engine::SceneObject* root = nullptr;  // "ListView", carrying NSAutoHideScrollbar
    engine::SceneObject* view = nullptr;  // the masked view, carrying the scroll view
    engine::ScrollRect* scroll = nullptr;
    engine::SceneObject* content = nullptr;
    engine::Scrollbar* bar = nullptr;
  };

  // Width of the scroll bar along the view's right edge; rows narrower than the view by this
  // much keep their buttons clear of it.
  static constexpr float BarWidth = 10.f;

  // A list view of `size` centred at `position` of `parent`, its content `contentWidth` wide and
  // named `contentName`.
  static Parts vertical(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position, float contentWidth,
                        const std::string& contentName);

  // Rows of one height stacked from the content's top: the place of the `index`-th row (from 0),
  // and the content's height for `count` rows.
  static void placeRow(engine::Transform& row, int index, float rowHeight);
  static void setRowCount(engine::SceneObject* content, int count, float rowHeight);
};
