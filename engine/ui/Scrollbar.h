#pragma once
// A scroll bar: a handle of relative size `size` sliding along the bar; value
// 0 is the start of its direction and 1 the end. Dragging the handle or
// pressing the bar moves the value; scroll views link to it.
#include "engine/core/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public BeginDragHandler,
                  public DragHandler,
                  public InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);
  // 0 or 1: continuous; otherwise the value snaps to that many steps.
  int numberOfSteps() const { return steps_; }
  void setNumberOfSteps(int n);
  Direction direction() const { return direction_; }
  void setDirection(Direction d);
  RectTransform* handleRect() const;
  void setHandleRect(RectTransform* r);

  Event<float> onValueChanged;

  void onPointerDown(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override { e.use(); }

 private:
  void set(float v, bool notify);
  void updateVisuals();
  bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  // The pointer's place along the bar's free length (0 .. 1), with the grab offset removed.
  bool pointerValue(const PointerEventData& e, float& out) const;

  float value_ = 0.f, size_ = 0.2f;
  int steps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Handle<SceneObject> handle_;
  float grabOffset_ = 0.f;
};

}  // namespace engine
