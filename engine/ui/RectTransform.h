#pragma once
// The transform of UI elements: a rectangle placed against its parent's
// rectangle. Anchors (0..1 of the parent's rectangle) give the reference area;
// the pivot (0..1 of the own rectangle) is the point the anchored position
// moves and the transform rotates and scales about; the size delta is what
// the rectangle adds to the anchors' extent. Swapped in with
// SceneObject::useTransform<RectTransform>(). Moving the transform by its
// local position (as animations do) moves the anchored position with it.
#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  bool isRectTransform() const override { return true; }

  explicit RectTransform(SceneObject& owner) : Transform(owner) {}

  // Null when the object's transform is no rect transform.
  static RectTransform* of(SceneObject& object);
  static RectTransform* of(Transform* t);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMin(Vector2 a);
  void setAnchorMax(Vector2 a);
  void setAnchors(Vector2 min, Vector2 max);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vector2 p);
  Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 s);
  Vector2 pivot() const { return pivot_; }
  // The rectangle moves so that the new pivot sits at the anchored position.
  void setPivot(Vector2 p);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void setOffsetMin(Vector2 v);
  void setOffsetMax(Vector2 v);
  // Makes the rectangle `size` long on one axis, anchors unchanged.
  void setSizeWithCurrentAnchors(Axis axis, float size);
  // Fills the parent: anchors 0..1, no offsets.
  void stretchToParent();

  // The rectangle in local coordinates (its origin is the pivot).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> worldCorners() const;
  std::array<Vector3, 4> localCorners() const;

  // The canvas this element is drawn on (nearest one up the chain), or null.
  Canvas* canvas() const;

  // Screen conversions through the element's canvas (screen pixels, origin bottom-left).
  // False when the screen point's ray misses the rectangle's plane.
  bool screenPointToLocal(Vector2 screen, Vector2& local) const;
  bool screenPointToWorld(Vector2 screen, Vector3& world) const;
  bool containsScreenPoint(Vector2 screen) const;
  Vector2 worldToScreenPoint(Vector3 world) const;

 protected:
  void changed() override;
  void parentChanged() override;

 private:
  friend class Canvas;
  Rect parentRect() const;
  Vector2 anchorReference() const;
  void place();               // local position from the anchored position
  void sizeMayHaveChanged();  // re-places the children when the size did change
  void placeAll() {
    place();
    sizeMayHaveChanged();
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.f, 100.f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 lastSize_{-1.f, -1.f};
  bool placing_ = false;
};

}  // namespace engine
