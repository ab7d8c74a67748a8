#pragma once
// Drag-to-spin of a 3D object: a horizontal drag turns it about the world's
// vertical axis at once (0.185 degrees per pixel); on release the last turn
// (at most 8 degrees) keeps going, shrinking to nothing over at least 0.25 s.
// Two releases within 0.25 s of real time and 40 pixels count as a double click.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerEvents.h"

class NSRotate3D : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::DragHandler {
 public:
  static constexpr float MaxSqlDetalLength = 8.f;

  engine::Handle<engine::SceneObject> sphereTrans_;
  engine::Handle<engine::SceneObject> boardParent;
  bool isTouchDown_ = false;
  engine::Vector3 lastTouchDetal_{};
  engine::Vector2 doubleClickCheckLastPos_{-9999.f, -9999.f};
  float doubleClickCheckDeltaTime_ = 0.f;
  float elapsedTime = 0.f;
  float rotateDuration_ = 0.5f;

  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;
  void onDrag(engine::PointerEventData& e) override;

  engine::Task autoRotateAnimation(engine::Vector3 axis, float angle, float duration);

  virtual void OnDoubleClick() {}
  virtual void OnRotating() {}
  virtual void OnEndRotate() {}

 protected:
  void start() override;
  void update() override;

 private:
  void spin(engine::Vector3 euler);
};

// Part swapping of skinned models; this engine has no skinned meshes, so the
// original root comes back unchanged.
class NSCustom3DModel {
 public:
  static engine::SceneObject* Generate(engine::SceneObject* originRoot, engine::SceneObject* changedPart);
};
