#pragma once
// A guarded button that a keyboard key can also press: while no key is
// latched, holding keyCode (or keyCode2) presses the button and latches; the
// latch counts 0.04 per frame and lets go once past 0.5, so a held key
// presses again every 14th frame. Where keys come from is set by the window
// backend (keyHeld); headless no key is held.
#include <functional>

#include "framework/ui/NSButtonClickBehaviour.h"

class NSClickAndKeyshotBehaviour : public NSButtonClickBehaviour {
 public:
  int keyCode = 0;
  int keyCode2 = 0;
  bool keyPressed() const { return keyPressed_; }
  float elapsedTime() const { return elapsedTime_; }

  // Whether a key (by the window backend's key code) is held now.
  static std::function<bool(int)> keyHeld;

 protected:
  void update() override;

 private:
  bool keyPressed_ = false;
  float elapsedTime_ = 0.f;
};
