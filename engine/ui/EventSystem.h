#pragma once
// Turns pointer input into UI events: hit tests the canvases' graphics at the
// pointer (topmost first: overlay canvases over camera canvases, then higher
// sorting order, then later in drawing order), and sends down, up, click,
// begin-drag, drag, end-drag, enter/exit and scroll to the handlers of the hit
// object. Inactive or disabled graphics are not hit; graphics with
// raycastTarget off and groups that do not block raycasts let the pointer
// through. The window backend feeds it from the mouse; tests call the same
// functions (pointerDown / pointerMove / pointerUp, or click and drag).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class SceneObject;
class Component;

class EventSystem {
 public:
  static EventSystem& shared();

  // Every graphic under the screen point, topmost first.
  std::vector<RaycastResult> raycastAll(Vector2 screen) const;

  void pointerDown(Vector2 screen, int pointerId = -1);
  void pointerMove(Vector2 screen, int pointerId = -1);
  void pointerUp(Vector2 screen, int pointerId = -1);
  void scroll(Vector2 screen, Vector2 delta, int pointerId = -1);
  // Down and up at one point.
  void click(Vector2 screen, int pointerId = -1);
  // Down at `from`, `steps` moves to `to`, up at `to`.
  void drag(Vector2 from, Vector2 to, int steps = 5, int pointerId = -1);

  // Keyboard input for the selected object.
  void textInput(const std::string& utf8);
  void key(Key k);

  SceneObject* currentSelected() const { return selected_.get(); }
  void setSelected(SceneObject* object);
  bool isPointerOverUi(int pointerId = -1) const;
  bool isPointerDown(int pointerId = -1) const;
  // Where the pointer was last seen (down, move or up), in screen pixels.
  Vector2 pointerPosition() const { return lastPointer_; }

  // Pixels a press must move before it becomes a drag.
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float px) { dragThreshold_ = px; }

  // Forgets pointers and the selection (between tests).
  void reset();

  // The first active, enabled component implementing H on `object` or above it.
  template <typename H>
  static SceneObject* handlerObject(SceneObject* object);
  template <typename H>
  static H* handler(SceneObject* object);

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
  };
  Pointer& pointer(int id);
  void updateHover(Pointer& p, SceneObject* hit);
  void processDrag(Pointer& p);

  std::map<int, Pointer> pointers_;
  Handle<SceneObject> selected_;
  float dragThreshold_ = 10.f;
  Vector2 lastPointer_{};
};

template <typename H>
SceneObject* EventSystem::handlerObject(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
    for (Component* c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
  return nullptr;
}

template <typename H>
H* EventSystem::handler(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
    for (Component* c : o->components())
      if (c->isActiveAndEnabled())
        if (auto* h = dynamic_cast<H*>(c)) return h;
  return nullptr;
}

}  // namespace engine
