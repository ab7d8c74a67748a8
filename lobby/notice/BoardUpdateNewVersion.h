#pragma once
// The prompt the login opens when the server list says this version of the
// app is too old to play: its panel slides in, and OK asks the native layer
// for the download page. It stays open: the login has stopped.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardUpdateNewVersion : public engine::Component {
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
