#pragma once
// The cue that the item button has armed the board: while the controller's
// `useItem` is set, drags wait and the next cap tap goes to the item bar's
// item, so the item button and the item bar show a lit frame. The frames are
// checked after every frame's work and switched only when they differ.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class ItemArmedMark : public engine::Component {
 public:
  // The frames shown while an item is armed (hidden otherwise).
  std::vector<engine::Handle<engine::SceneObject>> marks_;

  bool shown() const { return shown_; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  void show(bool on);
  bool shown_ = false;
};
