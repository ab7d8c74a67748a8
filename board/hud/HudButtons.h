#pragma once
// The HUD's three buttons, each bound to its own button when it starts: the
// hint, the return button that pauses the round and opens the pause board, and
// the item button that arms the next cap tap for the chosen item.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

class HudButton : public engine::Component {
 public:
  virtual void closeClick() = 0;

 protected:
  virtual engine::Button* button() const = 0;
  void start() override;
};

class BtnHint : public HudButton {
 public:
  engine::Handle<engine::Button> hint;
  void closeClick() override;

 protected:
  engine::Button* button() const override { return hint.get(); }
};

class BtnReturn : public HudButton {
 public:
  engine::Handle<engine::Button> closeBtn;
  void closeClick() override;

 protected:
  engine::Button* button() const override { return closeBtn.get(); }
};

class BtnUseItem : public HudButton {
 public:
  engine::Handle<engine::Button> hint;
  void closeClick() override;

 protected:
  engine::Button* button() const override { return hint.get(); }
};
