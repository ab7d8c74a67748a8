#pragma once
// The notice shown when the sign-in to the platform game service fails; its
// text is part of its layout. Its panel slides in when it opens; OK closes it
// at once, without a sound.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardHelpLostData : public engine::Component {
 public:
  engine::Handle<engine::Text> roundTxt_;
  engine::Handle<engine::Button> okButton_;
  engine::Handle<engine::SceneObject> board_;

  void bindButtons();
  void okClick();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
