#pragma once
// The one board that shows a failed server request: the status text of its
// code and one button whose tap decides what becomes of the request (send it
// again, answer it with the error, or drop everything and go back to the
// logon scene). Opened by the application object's server-error handling.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardServerError : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::Button> button_;
  int code_ = 0;
  engine::Vector3 you_cannot_see_me{10000.f, 10000.f, 0.f};

  // The status text of `code`, remembered; the button reads "确定", or "重试" for the codes that retry.
  void setCode(int code);
  int code() const { return code_; }
  // The button's tap: the decision, then (unless the scene is being left) the board closes.
  void Click();
  // The decision for the board's code (see the table in the source).
  virtual void OnClick();
  // The board has taken its one decision.
  bool answered() const { return answered_; }
  // The text of the button's label.
  std::string buttonLabel() const;

  // Binds the button; the template calls it once the widgets are set, start at the latest.
  void bindButton();

 protected:
  void start() override { bindButton(); }

 private:
  engine::Task clickTask();
  bool answered_ = false;
  bool bound_ = false;
};
