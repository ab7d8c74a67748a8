/*
 * A pointer call stores the new position in that pointer's entry, hit tests the scene and passes
 * the front hit to handlers, which are searched for from the hit object up through its parents. A
 * press records its press and drag targets; moves read them to start and continue a drag, and the
 * release uses them for click and end of drag, then clears them. Hits are ordered by rebuilding
 * each graphic's place in the drawing walk, so what is drawn last is hit first. Text and keys go
 * to the selected object instead.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

EventSystem& EventSystem::shared() {
  static EventSystem system;
  return system;
}

void EventSystem::reset() {
  pointers_.clear();
  selected_.reset();
  lastPointer_ = {};
}

// Makes the entry on first use. A std::map keeps references to its entries valid while others are
// added, so a handler may bring in a new pointer id while a caller still holds this one.
EventSystem::Pointer& EventSystem::pointer(int id) {
  auto& p = pointers_[id];
  p.data.pointerId = id;
  return p;
}

namespace {

// Where a graphic is drawn: its nearest live canvas, the clip of the masks between
// its root canvas and itself, and its place in the scene (sibling indices from the
// root down, then its place among its object's components), as the drawing walk
// would find them. False when no live root canvas draws it.
struct Placement {
  Canvas* canvas = nullptr;
  bool clipped = false;
  Rect clip;
  std::vector<int> order;
};

bool place(Graphic& g, Placement& p) {
  std::vector<SceneObject*> chain;  // the graphic's object up to its scene root
  for (Transform* t = &g.transform(); t; t = t->parent()) chain.push_back(&t->object());
  size_t top = chain.size();
  // Searched from the scene root down, so the outermost canvas is found; when it is disabled the
  // graphic cannot be hit, even under an enabled nested canvas.
  for (size_t i = chain.size(); i-- > 0;)
    if (chain[i]->getComponent<Canvas>()) {
      top = i;
      break;
    }
  if (top == chain.size()) return false;
  Canvas* root = chain[top]->getComponent<Canvas>();
  if (!root->isActiveAndEnabled()) return false;
  p.canvas = root;
  // Walks from the root canvas down to the graphic, so the last enabled canvas met is the nearest
  // one, and masks above the root canvas do not count.
  for (size_t i = top + 1; i-- > 0;) {
    SceneObject& o = *chain[i];
    if (auto* c = o.getComponent<Canvas>(); c && c->isActiveAndEnabled()) p.canvas = c;
    if (auto* mask = o.getComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
      Rect r = mask->screenRect();
      if (p.clipped) {
        // Nested masks intersect. Spans 0 to 100 and 150 to 200 give x0 = 150 and x1 = 100, and
        // the clamp makes that width 0 instead of -50.
        float x0 = std::max(r.xMin(), p.clip.xMin()), y0 = std::max(r.yMin(), p.clip.yMin());
        float x1 = std::min(r.xMax(), p.clip.xMax()), y1 = std::min(r.yMax(), p.clip.yMax());
        r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
      }
      p.clipped = true;
      p.clip = r;
    }
  }
  for (size_t i = chain.size(); i-- > 0;) p.order.push_back(chain[i]->transform().siblingIndex());
  // An object's own graphics are drawn before its children, so their places count below every
  // child's sibling index (which is 0 or more), in the order of the object's components.
  const auto& components = g.object().components();
  // With 3 components and the graphic second, the count goes from -3 to -2. Compared entry by
  // entry, a parent's {0, 2, -2} then sorts before its child's {0, 2, 0, -1}, as the parent is
  // drawn first.
  int index = -static_cast<int>(components.size());
  for (Component* c : components) {
    if (c == &g) break;
    ++index;
  }
  p.order.push_back(index);
  return true;
}

}  // namespace

std::vector<RaycastResult> EventSystem::raycastAll(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  if (!Engine::exists()) return hits;
  Canvas::forceUpdateCanvases();
  struct Hit {
    Graphic* graphic;
    int group;
    Placement placement;
  };
  std::vector<Hit> found;
  // Copied: a hit test runs no game code, but the list must not move under the loop.
  const std::vector<Graphic*> targets = Canvas::raycastTargets();
  for (Graphic* g : targets) {
    if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
    Placement p;
    if (!place(*g, p)) continue;
    if (p.clipped && !(screen.x >= p.clip.xMin() && screen.x <= p.clip.xMax() && screen.y >= p.clip.yMin() &&
                       screen.y <= p.clip.yMax()))
      continue;
    if (!CanvasGroup::blocksRaycastsFor(g->object())) continue;
    if (!g->raycast(screen)) continue;
    found.push_back({g, p.canvas->drawGroup(), std::move(p)});
  }
  // Drawing order (back to front): overlay after the world, then sorting order, then scene order.
  std::vector<int> orders;
  orders.reserve(found.size());
  for (auto& h : found) orders.push_back(h.placement.canvas->sortingOrder());
  std::vector<size_t> idx(found.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
    if (found[a].group != found[b].group) return found[a].group < found[b].group;
    if (orders[a] != orders[b]) return orders[a] < orders[b];
    return found[a].placement.order < found[b].placement.order;
  });
  // The topmost comes first; depth counts up from the bottom hit.
  for (size_t k = idx.size(); k-- > 0;) {
    const Hit& h = found[idx[k]];
    RaycastResult r;
    r.object = &h.graphic->object();
    r.graphic = h.graphic;
    r.screenPosition = screen;
    h.graphic->rectTransform().screenPointToWorld(screen, r.worldPosition);
    r.sortingOrder = orders[idx[k]];
    r.depth = static_cast<int>(k) + 1;
    hits.push_back(r);
  }
  return hits;
}

// Selecting the current object again calls nothing. selected_ changes before either callback, so a
// handler that asks for the selection already sees the new one; the old object hears first.
void EventSystem::setSelected(SceneObject* object) {
  SceneObject* old = selected_.get();
  if (old == object) return;
  selected_ = object;
  if (old)
    if (auto* h = handler<DeselectHandler>(old)) h->onDeselect();
  if (object)
    if (auto* h = handler<SelectHandler>(object)) h->onSelect();
}

// Compares the objects that own an enter handler, not the raw hits, so moving between two children
// of one such object sends no exit or enter. pointerEnter still names the old object during the
// exit call.
void EventSystem::updateHover(Pointer& p, SceneObject* hit) {
  SceneObject* enter = hit ? handlerObject<PointerEnterHandler>(hit) : nullptr;
  SceneObject* was = p.data.pointerEnter.get();
  if (enter == was) return;
  if (was)
    if (auto* h = handler<PointerExitHandler>(was)) h->onPointerExit(p.data);
  p.data.pointerEnter = enter;
  if (enter)
    if (auto* h = handler<PointerEnterHandler>(enter)) h->onPointerEnter(p.data);
}

void EventSystem::pointerDown(Vector2 screen, int id) {
  lastPointer_ = screen;
  Pointer& p = pointer(id);
  PointerEventData& e = p.data;
  e.delta = screen - e.position;
  e.position = screen;
  e.pressPosition = screen;
  e.used = false;
  e.dragging = false;
  e.eligibleForClick = true;
  auto hits = raycastAll(screen);
  e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  SceneObject* hit = e.pointerCurrentRaycast.object.get();
  e.pressEventCamera = hit ? (RectTransform::of(*hit) && RectTransform::of(*hit)->canvas()
                                  ? RectTransform::of(*hit)->canvas()->eventCamera()
                                  : nullptr)
                           : nullptr;
  updateHover(p, hit);
  p.down = true;

  SceneObject* press = hit ? handlerObject<PointerDownHandler>(hit) : nullptr;
  // Pressing elsewhere than the selection deselects it.
  SceneObject* clickTarget = hit ? handlerObject<PointerClickHandler>(hit) : nullptr;
  // Done before onPointerDown, so a handler that selects its own object there is not undone by
  // this.
  if (selected_ && selected_.get() != press && selected_.get() != clickTarget) setSelected(nullptr);
  if (press) {
    if (auto* h = handler<PointerDownHandler>(press)) h->onPointerDown(e);
  } else {
    // An object that handles clicks but not presses must still be remembered, or pointerUp() would
    // find no press to match the click with.
    press = clickTarget;
  }
  e.pointerPress = press;
  e.pointerDrag = hit ? handlerObject<DragHandler>(hit) : nullptr;
  if (e.pointerDrag)
    if (auto* h = handler<InitializePotentialDragHandler>(e.pointerDrag.get())) h->onInitializePotentialDrag(e);
}

void EventSystem::processDrag(Pointer& p) {
  PointerEventData& e = p.data;
  SceneObject* dragObject = e.pointerDrag.get();
  if (!dragObject) return;
  if (!e.dragging) {
    // Squares are compared to avoid a root. At the default threshold of 10, a move of (6, 7) gives
    // 85 and waits, while (6, 8) gives 100 and starts the drag.
    if ((e.position - e.pressPosition).sqrMagnitude() < dragThreshold_ * dragThreshold_) return;
    if (auto* h = handler<BeginDragHandler>(dragObject)) h->onBeginDrag(e);
    e.dragging = true;
    // A press on something other than what is dragged is given up (a button inside a scroll view).
    if (e.pointerPress && e.pointerPress.get() != dragObject) {
      if (auto* h = handler<PointerUpHandler>(e.pointerPress.get())) h->onPointerUp(e);
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
    }
  }
  if (e.pointerDrag)
    if (auto* h = handler<DragHandler>(e.pointerDrag.get())) h->onDrag(e);
}

void EventSystem::pointerMove(Vector2 screen, int id) {
  lastPointer_ = screen;
  Pointer& p = pointer(id);
  PointerEventData& e = p.data;
  e.delta = screen - e.position;
  e.position = screen;
  auto hits = raycastAll(screen);
  e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  updateHover(p, e.pointerCurrentRaycast.object.get());
  if (p.down) processDrag(p);
}

void EventSystem::pointerUp(Vector2 screen, int id) {
  lastPointer_ = screen;
  Pointer& p = pointer(id);
  PointerEventData& e = p.data;
  e.delta = screen - e.position;
  e.position = screen;
  if (!p.down) return;
  // A release at a new position counts as a last move, so a drag can begin and end here without
  // any pointerMove().
  if (e.delta.x != 0 || e.delta.y != 0) processDrag(p);
  auto hits = raycastAll(screen);
  e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  SceneObject* hit = e.pointerCurrentRaycast.object.get();
  // Taken after processDrag(), which clears pointerPress when a drag takes over from another
  // object's press.
  SceneObject* press = e.pointerPress.get();
  if (press)
    if (auto* h = handler<PointerUpHandler>(press)) h->onPointerUp(e);
  SceneObject* clickTarget = hit ? handlerObject<PointerClickHandler>(hit) : nullptr;
  if (press && e.eligibleForClick && clickTarget == press) {
    float now = Engine::exists() ? Engine::current().realtimeSinceStartup() : 0.f;
    // The gap is measured from the previous click: clicks 0.2 seconds apart count 1, 2, 3, and a
    // gap of 0.3 or more starts again at 1.
    e.clickCount = (now - e.clickTime < 0.3f) ? e.clickCount + 1 : 1;
    e.clickTime = now;
    if (auto* h = handler<PointerClickHandler>(press)) h->onPointerClick(e);
  }
  // Comes after the click, and dragging is cleared only afterwards, so a click handler can still
  // tell that a drag took place.
  if (e.dragging && e.pointerDrag)
    if (auto* h = handler<EndDragHandler>(e.pointerDrag.get())) h->onEndDrag(e);
  e.dragging = false;
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.pointerDrag = nullptr;
  p.down = false;
  // Touches leave with the finger; the mouse stays where it is.
  if (id >= 0) updateHover(p, nullptr);
}

// Only the front hit is tried: with no scroll handler on it or above it, the scroll is dropped and
// does not reach graphics behind. Hover and lastPointer_ stay as they were.
void EventSystem::scroll(Vector2 screen, Vector2 delta, int id) {
  Pointer& p = pointer(id);
  p.data.position = screen;
  p.data.scrollDelta = delta;
  auto hits = raycastAll(screen);
  if (hits.empty()) return;
  if (auto* h = handler<ScrollHandler>(hits.front().object.get())) h->onScroll(p.data);
  p.data.scrollDelta = {};
}

void EventSystem::click(Vector2 screen, int id) {
  pointerDown(screen, id);
  pointerUp(screen, id);
}

void EventSystem::drag(Vector2 from, Vector2 to, int steps, int id) {
  pointerDown(from, id);
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) pointerMove(from + (to - from) * (static_cast<float>(i) / steps), id);
  pointerUp(to, id);
}

void EventSystem::textInput(const std::string& utf8) {
  if (auto* s = selected_.get())
    if (auto* h = handler<TextInputHandler>(s)) h->onTextInput(utf8);
}

void EventSystem::key(Key k) {
  if (auto* s = selected_.get())
    if (auto* h = handler<TextInputHandler>(s)) h->onKey(k);
}

// Answers from the last stored hit without a new test; an id not seen before gives false and adds
// no entry.
bool EventSystem::isPointerOverUi(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.data.pointerCurrentRaycast.valid();
}

bool EventSystem::isPointerDown(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.down;
}

}  // namespace engine
