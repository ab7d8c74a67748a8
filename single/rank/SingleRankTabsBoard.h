#pragma once
// What the two single-player list boards do the same way: the three run-kind
// tabs with the chosen one's mark, the two close buttons, the gamecenter and
// submit buttons, and the scrolling list whose rows each board fills from its
// own entries when they come into view.
#include "app/records/RecordEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/NSRecycledList.h"

namespace engine {
class Button;
}  // namespace engine

namespace SingleRankLayouts {
struct TabbedBoard;
}  // namespace SingleRankLayouts

class SingleRankTabsBoard : public engine::Component {
 public:
  engine::Handle<engine::Button> classicButton_, blackButton_, survivalButton_, arcadeButton_;
  engine::Handle<engine::SceneObject> classicButtonOpen_, survivalButtonOpen_, arcadeButtonOpen_;
  engine::Handle<engine::Button> closeButton_, gamecenterButton_, submitButton_;
  engine::Handle<engine::SceneObject> context_;
  // Builds and reuses the rows of `context_` (set by the layout).
  engine::Handle<NSRecycledList> rows_;

  void LoadData(SingleRoundType type) { doClick(type); }
  // The tab switch: the kind's mark, and the rows of its list.
  virtual void doClick(SingleRoundType type) = 0;
  void classicButtonClick() { doClick(SingleRoundType::Classic); }
  void survivalButtonClick() { doClick(SingleRoundType::Survival); }
  void arcadeButtonClick() { doClick(SingleRoundType::Arcade); }
  // Sends nothing: the button stops reacting.
  void submitButtonClick();
  void gamecenterButtonClick() {}
  void closeClick();
  void bindButtons();
  // Takes the shared widgets of the board's layout.
  void takeLayout(const SingleRankLayouts::TabbedBoard& layout);

 protected:
  // The tap sound and the mark of the kind's tab.
  void showTab(SingleRoundType type);
  // The row showing the `index`-th entry (from 0) as R, or null while it is out of view.
  template <class R>
  R* rowAs(int index) const {
    NSRecycledList* rows = rows_.get();
    return rows ? dynamic_cast<R*>(rows->rowAt(index)) : nullptr;
  }
  // The buttons a board adds, bound once with the shared ones.
  virtual void bindMore() {}
  // The type name of the board's rows, and the filling of a row with the entry at `at`.
  virtual const char* rowType() const = 0;
  virtual void fillRow(engine::Component& row, int at) const = 0;

 private:
  bool bound_ = false;
};
