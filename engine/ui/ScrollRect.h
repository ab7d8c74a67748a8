#pragma once
// A scroll view: the content rectangle moves inside the viewport when dragged
// or scrolled, clamped or springing back to the edges, coasting on after a
// flick. The normalized position is 0 at the left / bottom end of the content
// and 1 at the right / top end; linked scroll bars follow and drive it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public InitializePotentialDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const;
  void setContent(RectTransform* c);
  // The visible area; the scroll view's own rectangle when none is set.
  RectTransform* viewport() const;
  void setViewport(RectTransform* v);
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool h) { horizontal_ = h; }
  bool vertical() const { return vertical_; }
  void setVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movement_; }
  void setMovementType(MovementType m) { movement_ = m; }
  float elasticity() const { return elasticity_; }
  void setElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void setInertia(bool i) { inertia_ = i; }
  float decelerationRate() const { return deceleration_; }
  void setDecelerationRate(float d) { deceleration_ = d; }
  float scrollSensitivity() const { return sensitivity_; }
  void setScrollSensitivity(float s) { sensitivity_ = s; }
  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }

  Scrollbar* horizontalScrollbar() const { return hbar_.get(); }
  void setHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return vbar_.get(); }
  void setVerticalScrollbar(Scrollbar* s);

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(Vector2 n);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

  // Called with the normalized position whenever the content moved.
  Event<Vector2> onValueChanged;

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void onScroll(PointerEventData& e) override;

 protected:
  void awake() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  Rect viewBounds() const;
  Rect contentBounds() const;  // in the viewport's local space, at least as large as the view
  Vector2 calculateOffset(Vector2 delta) const;
  Vector2 contentPosition() const;
  void setContentPosition(Vector2 p);
  void setNormalized(int axis, float value);
  void contentMoved();
  void updateScrollbars();

  Handle<SceneObject> content_, viewport_;
  Handle<Scrollbar> hbar_, vbar_;
  int hbarListener_ = 0, vbarListener_ = 0;
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float sensitivity_ = 1.f;
  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 pointerStart_{}, contentStart_{};
  Vector2 prevPosition_{};
  Rect lastContent_{};
  bool updatingBars_ = false;
};

}  // namespace engine
