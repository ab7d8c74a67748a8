#pragma once
// What the event system tells UI components about the pointer, and the
// interfaces a component implements to hear it. A handler is looked up from
// the hit object up through its parents: the first object with an active,
// enabled component implementing the interface gets the event.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class SceneObject;
class Graphic;
class Camera;

struct RaycastResult {
  Handle<SceneObject> object;
  Graphic* graphic = nullptr;
  Vector2 screenPosition;
  Vector3 worldPosition;
  int sortingOrder = 0;
  int depth = 0;  // drawing position: larger lies on top
  bool valid() const { return static_cast<bool>(object); }
};

struct PointerEventData {
  int pointerId = -1;     // -1 the left mouse button, -2 right, -3 middle; touches from 0
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;
  int clickCount = 0;
  float clickTime = 0.f;  // real time of the last click
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;  // a handler may mark the event as taken
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Handle<SceneObject> pointerEnter;
  Handle<SceneObject> pointerPress;  // object that took the press
  Handle<SceneObject> pointerDrag;   // object that takes the drag
  Camera* pressEventCamera = nullptr;
  void use() { used = true; }
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& e) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& e) = 0;
};
struct InitializePotentialDragHandler {
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void onScroll(PointerEventData& e) = 0;
};
// The selected object (an input field being typed in) gets keys and text.
enum class Key { Backspace, Delete, Return, Escape, Left, Right, Home, End, Tab };
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void onSelect() = 0;
};
struct DeselectHandler {
  virtual ~DeselectHandler() = default;
  virtual void onDeselect() = 0;
};
struct TextInputHandler {
  virtual ~TextInputHandler() = default;
  virtual void onTextInput(const std::string& utf8) = 0;
  virtual void onKey(Key key) = 0;
};

}  // namespace engine
