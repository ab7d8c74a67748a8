#pragma once
// The generic yes/no board: a question with OK and Cancel. The opener sets
// OnConfirm and OnCancel. The board answers once: a second click (even in the
// same frame, before the board is gone) does nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardConfirmTemp : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::Button> okButton_;
  engine::Handle<engine::Button> cancelButton_;
  std::function<void()> OnConfirm;
  std::function<void()> OnCancel;

  void setText(const std::string& msg);
  void OnClick();
  void OnCancelClick();
  bool answered() const { return answered_; }

  // Binds the buttons' clicks; the template calls it once the widgets are set, start at the latest.
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool answered_ = false;
  bool bound_ = false;
};
