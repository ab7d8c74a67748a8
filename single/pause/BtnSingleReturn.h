#pragma once
// The return button beside the single-player board: it pauses the round and
// opens the pause board.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

class BtnSingleReturn : public engine::Component {
 public:
  engine::Handle<engine::Button> closeBtn;

  void closeClick();
  // The button's object under `parent`, at the lower left of the scene's layout.
  static BtnSingleReturn* build(engine::SceneObject* parent);

 protected:
  void start() override;
};
