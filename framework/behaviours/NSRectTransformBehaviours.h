#pragma once
// Base of behaviours of UI elements: their own transform as a UI rectangle
// (null when it is none), taken when created.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

class NSRectTransformBehaviours : public engine::Component {
 public:
  engine::RectTransform* rectTrans() const { return rectTrans_; }

 protected:
  void awake() override;

 private:
  engine::RectTransform* rectTrans_ = nullptr;
};

// A component without behaviour, used to mark points while debugging scenes.
class NSDebugPoint : public engine::Component {};
