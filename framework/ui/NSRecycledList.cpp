/*
 * Maps the visible part of a scroll view to a range of entry indices and keeps one slot per row
 * object. setup() stores the callbacks and listens to scrolling, setCount() sizes the content and
 * marks every slot stale, and both scrolling and setCount() end in refresh(). That frees slots
 * outside the range, then reuses or builds rows for entries that have none.
 */
#include "framework/ui/NSRecycledList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/NSUIScrollList.h"

ENGINE_REGISTER_COMPONENT(NSRecycledList);

void NSRecycledList::setup(engine::ScrollRect* scroll, float rowHeight, MakeRow make, FillRow fill) {
  // Without this, a second setup would leave the former scroll view still calling refresh.
  if (engine::ScrollRect* old = scroll_.get()) old->onValueChanged.removeListener(scrollListener_);
  scroll_ = scroll;
  rowHeight_ = rowHeight;
  make_ = std::move(make);
  fill_ = std::move(fill);
  if (scroll) {
    engine::Handle<NSRecycledList> self(this);
    scrollListener_ = scroll->onValueChanged.addListener([self](engine::Vector2) {
      if (self) self->refresh();
    });
  }
}

void NSRecycledList::onDestroy() {
  if (engine::ScrollRect* s = scroll_.get()) s->onValueChanged.removeListener(scrollListener_);
}

void NSRecycledList::setCount(int count) {
  // Marking the slots as free makes refresh() pass each needed row through fill_ again, even where
  // its index stays the same.
  count_ = std::max(0, count);
  // The entries changed under every row: each one in view is filled again.
  for (Slot& slot : slots_) slot.index = -1;
  engine::ScrollRect* s = scroll_.get();
  engine::RectTransform* content = s ? s->content() : nullptr;
  engine::RectTransform* view = s ? s->viewport() : nullptr;
  if (content && view) {
    // The content is resized before the depth is measured, since viewDepth reads the content's
    // rectangle.
    NSUIScrollList::setRowCount(&content->object(), count_, rowHeight_);
    // A shorter list than the place it was scrolled to shows its end (its top when it fits the view).
    const float height = static_cast<float>(count_) * rowHeight_;
    // Ten rows of 50 make 500: a view 300 high whose lower edge lies at 1000 jumps to the end (0).
    // Four rows make 200, which fits the view, so it goes to the top (1).
    if (viewDepth(view->rect().yMin()) > height) {
      s->stopMovement();
      s->setVerticalNormalizedPosition(height > view->rect().height ? 0.f : 1.f);
    }
  }
  refresh();
}

float NSRecycledList::viewDepth(float viewY) const {
  engine::ScrollRect* s = scroll_.get();
  engine::RectTransform* view = s ? s->viewport() : nullptr;
  engine::RectTransform* content = s ? s->content() : nullptr;
  if (!view || !content) return 0.f;
  // The y axis points up, so the content's top minus the point's y grows downwards.
  return content->rect().yMax() - content->inverseTransformPoint(view->transformPoint({0.f, viewY, 0.f})).y;
}

engine::Component* NSRecycledList::rowAt(int index) const {
  // Free slots hold -1, so the check on index keeps rowAt(-1) from returning one of them.
  for (const Slot& slot : slots_)
    if (slot.index == index && index >= 0) return slot.row.get();
  return nullptr;
}

bool NSRecycledList::wantedRange(int& first, int& last) const {
  engine::ScrollRect* s = scroll_.get();
  engine::RectTransform* view = s ? s->viewport() : nullptr;
  engine::RectTransform* content = s ? s->content() : nullptr;
  if (!view || !content || count_ == 0 || rowHeight_ <= 0.f) return false;
  const engine::Rect v = view->rect();
  const float a = viewDepth(v.yMax()), b = viewDepth(v.yMin());
  // Casting a NaN or infinite float to int is undefined, so such a depth counts as no range.
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  // With rows of 50 and a view from depth 120 to 420, the entries in view are 2 to 8; the margins
  // widen that to 0 to 10 before clamping to the count.
  first = static_cast<int>(std::floor(std::min(a, b) / rowHeight_)) - Margin;
  last = static_cast<int>(std::floor(std::max(a, b) / rowHeight_)) + Margin;
  first = std::max(first, 0);
  last = std::min(last, count_ - 1);
  return first <= last;
}

void NSRecycledList::show(Slot& slot, int index) {
  engine::Component* row = slot.row.get();
  if (!row) return;
  slot.index = index;
  NSUIScrollList::placeRow(row->transform(), index, rowHeight_);
  if (!row->object().activeSelf()) row->object().setActive(true);
  if (fill_) fill_(*row, index);
}

void NSRecycledList::refresh() {
  // The callbacks may scroll the list and so re-enter; a nested run could grow slots_ while this
  // one holds references into it.
  if (refreshing_) return;
  refreshing_ = true;
  std::erase_if(slots_, [](const Slot& slot) { return !slot.row; });
  int first = 0, last = -1;
  const bool any = wantedRange(first, last);
  // Rows whose entry left the range are free for the entries that came into it.
  for (Slot& slot : slots_)
    if (!any || slot.index < first || slot.index > last) slot.index = -1;
  if (any) {
    engine::ScrollRect* s = scroll_.get();
    engine::RectTransform* content = s ? s->content() : nullptr;
    // The search only moves forward, because the slots behind it have been given an entry in this
    // pass.
    size_t free = 0;
    for (int i = first; i <= last; ++i) {
      if (rowAt(i)) continue;
      while (free < slots_.size() && slots_[free].index != -1) ++free;
      if (free == slots_.size()) {
        engine::Component* made = make_ && content ? make_(*content) : nullptr;
        // When no row can be made the remaining entries stay without one until a later refresh
        // tries again.
        if (!made) break;
        slots_.push_back({made, -1});
      }
      show(slots_[free], i);
    }
  }
  // Left-over rows are hidden only now, so a reused row is not switched off and on again.
  for (Slot& slot : slots_)
    if (slot.index == -1)
      if (engine::Component* row = slot.row.get(); row && row->object().activeSelf()) row->object().setActive(false);
  refreshing_ = false;
}
