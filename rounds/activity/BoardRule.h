#pragma once
// The rule board of an activity: the title and text of a `RuleMemo` row.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RuleMemo;

class BoardRule : public engine::Component {
 public:
  engine::Handle<engine::Text> nameTxt_, memoTxt_;
  engine::Handle<engine::Button> closeButton_, blackButton_;

  // Fills the board (nothing for a missing row).
  void LoadData(std::shared_ptr<RuleMemo> row);
  void closeClick();
  void bindButtons();

  // The row of `id`, or null (logged) when the table has none.
  static std::shared_ptr<RuleMemo> row(int id);

 private:
  bool bound_ = false;
};
