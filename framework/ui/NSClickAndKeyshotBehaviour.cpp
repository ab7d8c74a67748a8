/*
 * Polls the keys each frame and invokes the button's click event, so a key passes the same guard
 * as a tap.
 */
#include "framework/ui/NSClickAndKeyshotBehaviour.h"

#include "engine/ui/Button.h"

std::function<bool(int)> NSClickAndKeyshotBehaviour::keyHeld;

void NSClickAndKeyshotBehaviour::update() {
  auto held = [](int key) { return key != 0 && keyHeld && keyHeld(key); };
  if (!keyPressed_ && (held(keyCode) || held(keyCode2))) {
    keyPressed_ = true;
    if (btn_) btn_->onClick.invoke();
  }
  if (keyPressed_) {
    // The pressing frame counts too: 13 additions reach 0.52 and release the latch.
    elapsedTime_ += 0.04f;
    if (elapsedTime_ > 0.5f) {
      elapsedTime_ = 0.f;
      keyPressed_ = false;
    }
  }
}
