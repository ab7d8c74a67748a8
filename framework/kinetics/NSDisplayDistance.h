#pragma once
// Debug read-out of how far a watched object has gone, in the text widget
// `text_`: the path length and time of an NSKinetic ball since its kick, or
// the distance from the origin.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class NSDisplayDistance : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::SceneObject> trans_;
  float lastZ_ = 0.f;

  // What was shown last.
  const std::string& text() const { return shown_; }

 protected:
  void update() override;

 private:
  void showText(const std::string& text);

  std::string shown_;
};
