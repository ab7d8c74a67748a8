#pragma once
// Debug read-out of how far a watched object has gone: the path length and
// time of an NSKinetic ball since its kick, or the distance from the origin.
// The text goes to showText(), which keeps it for the scene's text widget.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class NSDisplayDistance : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> trans_;
  float lastZ_ = 0.f;

  const std::string& text() const { return text_; }

 protected:
  void update() override;
  virtual void showText(const std::string& text) { text_ = text; }

 private:
  std::string text_;
};
