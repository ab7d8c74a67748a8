#pragma once
// Rows of a long list, built only where they can be seen: the component keeps
// row objects for the entries in its scroll view and `Margin` more beyond each
// edge, and as the list scrolls it fills a row that left the view again with
// an entry that came into it. The content keeps the height of every entry, so
// the scroll view and its bar measure the whole list. Rows are stacked from the
// content's top, one `rowHeight` apart; it sits on the scroll view's object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

class NSRecycledList : public engine::Component {
 public:
  // Makes one row object under the content; null when it cannot.
  using MakeRow = std::function<engine::Component*(engine::Transform& content)>;
  // Fills a row with the entry at `index` (from 0).
  using FillRow = std::function<void(engine::Component& row, int index)>;

  // Rows kept beyond each edge of the view.
  static constexpr int Margin = 2;

  void setup(engine::ScrollRect* scroll, float rowHeight, MakeRow make, FillRow fill);
  // The list now holds `count` entries: the content takes their height and every row in view is
  // filled again. A list scrolled beyond its new end moves to its end.
  void setCount(int count);
  int count() const { return count_; }
  float rowHeight() const { return rowHeight_; }
  // The row showing entry `index`, or null when that entry is not near the view.
  engine::Component* rowAt(int index) const;
  // Row objects made so far (shown or kept for reuse).
  int builtRows() const { return static_cast<int>(slots_.size()); }
  // Fits the rows to what the view shows now (the scroll view calls it as it moves).
  void refresh();

 protected:
  void onDestroy() override;

 private:
  struct Slot {
    engine::Handle<engine::Component> row;
    int index = -1;  // the entry shown, -1 while kept for reuse
  };
  // The entries from `first` to `last` that lie in the view or its margins; false for none.
  bool wantedRange(int& first, int& last) const;
  // How far below the content's top a line of the view (at `viewY` in the view's own units) lies,
  // in content units.
  float viewDepth(float viewY) const;
  void show(Slot& slot, int index);

  engine::Handle<engine::ScrollRect> scroll_;
  int scrollListener_ = 0;
  float rowHeight_ = 0.f;
  MakeRow make_;
  FillRow fill_;
  int count_ = 0;
  std::vector<Slot> slots_;
  bool refreshing_ = false;
};
