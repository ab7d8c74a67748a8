#pragma once
// A progress bar: the fill's right edge follows a value (at most 1) over the
// bar's width less 4, or a filled image's fill amount does; a caption such as
// "3/10" or "45 %"; stepped fill animations. The fill is the second rectangle
// of the bar and its active descendants, the caption the first text. A total
// of 0 shows an empty bar.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class NSLoadingBar : public engine::Component {
 public:
  float stepCount = 10.f;

  float value() const { return value_; }
  void setValue(float v);
  void setText(const std::string& text);
  void setValue(float current, float all);
  void setValueWithoutText(float current, float all);
  void setValueMask(float current, float all);
  void setStoneValue(float current, float all);
  void loadingSetValue(float current, float all);
  void loadingSetValueMask(float current, float all);
  engine::Task setAnimationValue(float current, float old, float all);
  engine::Task setAnimationValueMask(float current, float old, float all);

  engine::RectTransform* top() const;
  engine::Text* text() const { return text_.get(); }
  float maxWidth() const { return maxWidth_; }
  float deltaW() const { return delta_w; }

 protected:
  void awake() override;

 private:
  static float ratio(float current, float all) { return all == 0.f ? 0.f : current / all; }
  void caption(float current, float all);
  engine::Task animate(float current, float old, float all, bool mask);

  engine::Handle<engine::SceneObject> top_;
  engine::Handle<engine::Text> text_;
  float maxWidth_ = 0.f;
  float delta_w = 0.f;
  float value_ = 0.f;
};
