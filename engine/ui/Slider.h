#pragma once
// A value between a minimum and a maximum set by pressing or dragging along
// the widget; the fill rectangle grows to the value and the handle follows it.
#include "engine/core/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setRange(float min, float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool w);
  float value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); listeners hear a change.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);
  Direction direction() const { return direction_; }
  void setDirection(Direction d);
  RectTransform* fillRect() const;
  void setFillRect(RectTransform* r);
  RectTransform* handleRect() const;
  void setHandleRect(RectTransform* r);

  Event<float> onValueChanged;

  void onPointerDown(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override { e.use(); }

 private:
  void set(float v, bool notify);
  void updateVisuals();
  void updateDrag(const PointerEventData& e);

  float min_ = 0.f, max_ = 1.f, value_ = 0.f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Handle<SceneObject> fill_, handle_;
};

}  // namespace engine
