#pragma once
// A notice whose panel slides in when it opens (SlideInPanel): a text that is
// part of its layout and one OK button, whose tap each notice answers its own
// way.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SlideInNoticeBoard : public engine::Component {
 public:
  engine::Handle<engine::Text> roundTxt_;
  engine::Handle<engine::Button> okButton_;
  engine::Handle<engine::SceneObject> board_;

  void bindButtons();
  virtual void okClick() = 0;

  // The layout on the board's object: the panel above the screen on a frame set
  // as far below the middle as the slide brings it down (so it comes to rest in the middle), the
  // notice's `text`, and OK reading `okText`, `okWidth` wide.
  void buildLayout(const char* text, const char* okText, float okWidth);

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
