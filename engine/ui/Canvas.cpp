/*
 * Lays out screen-space root canvases, works out the scale, order and camera that hold for a
 * canvas, and lists graphics in drawing order. The setters here, enabling and update() end in
 * refresh(), which writes the root's rectangle and transform; nested canvases skip it and take
 * their scale and camera from the root. Two process-wide lists serve the static functions: enabled
 * canvases, and raycast targets that remember their own slot. visitGraphics() walks down from the
 * sorted roots, then sorts what it gathered.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Canvases active and enabled now, so finding the root canvases walks no scene.
// Both lists outlive every component (never freed), whatever order statics go in.
std::vector<Canvas*>& liveCanvases() {
  static auto* list = new std::vector<Canvas*>();
  return *list;
}
std::vector<Graphic*>& targets() {
  static auto* list = new std::vector<Graphic*>();
  return *list;
}
}  // namespace

// The list holds raw pointers, so a canvas still listed must go before its memory does; after
// onDisable this does nothing.
Canvas::~Canvas() { leaveLiveList(); }

void Canvas::awake() {
  object().useTransform<RectTransform>();
  refresh();
}

void Canvas::onEnable() {
  if (!listed_) {
    liveCanvases().push_back(this);
    listed_ = true;
  }
  // The nearest canvas of everything below may have changed.
  Transform::layoutChanged();
  refresh();
}

void Canvas::onDisable() {
  leaveLiveList();
  Transform::layoutChanged();
}

void Canvas::leaveLiveList() {
  if (!listed_) return;
  std::erase(liveCanvases(), this);
  listed_ = false;
}

void Canvas::update() { refresh(); }

const std::vector<Graphic*>& Canvas::raycastTargets() { return targets(); }

void Canvas::addRaycastTarget(Graphic* g) {
  if (g->raycastSlot_ != Graphic::kNotListed) return;
  g->raycastSlot_ = targets().size();
  targets().push_back(g);
}

void Canvas::removeRaycastTarget(Graphic* g) {
  const size_t slot = g->raycastSlot_;
  auto& list = targets();
  // A slot that does not point back at this graphic means it is not listed, so a second removal
  // changes nothing.
  if (slot >= list.size() || list[slot] != g) return;
  // The last entry fills the gap, so nothing is searched or shifted but the order changes:
  // removing A from A, B, C leaves C, B.
  list[slot] = list.back();
  list[slot]->raycastSlot_ = slot;
  list.pop_back();
  // Reset last: when g is itself the last entry, the slot update above has just written to g.
  g->raycastSlot_ = Graphic::kNotListed;
}

void Canvas::setRenderMode(RenderMode m) {
  ChangeMark::assign(renderMode_, m);
  Transform::layoutChanged();
  refresh();
}

void Canvas::setWorldCamera(Camera* camera) {
  if (worldCamera_.get() != camera) ChangeMark::bump();
  worldCamera_ = camera;
  refresh();
}

void Canvas::setPlaneDistance(float d) {
  planeDistance_ = d;
  refresh();
}

void Canvas::setScaleFactor(float s) {
  // Zero, negative and NaN factors become 1, as refresh() divides the screen size by the scale.
  ChangeMark::assign(scaleFactor_, s > 0 ? s : 1.f);
  Transform::layoutChanged();
  refresh();
}

RectTransform& Canvas::rectTransform() const { return object().useTransform<RectTransform>(); }

bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  // The search starts at the parent, or the canvas would find itself and never be a root.
  return !p || !p->object().getComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (!c->isRootCanvas()) c = c->transform().parent()->object().getComponentInParent<Canvas>();
  return const_cast<Canvas*>(c);
}

int Canvas::sortingOrder() const {
  if (isRootCanvas() || overrideSorting_) return sortingOrder_;
  // Climbs one canvas at a time, so an overriding canvas in between decides before the root does.
  return transform().parent()->object().getComponentInParent<Canvas>()->sortingOrder();
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  // A world canvas skips the scaler and uses its stored factor, since the screen size does not
  // shape it.
  if (renderMode_ != RenderMode::WorldSpace)
    if (auto* scaler = object().getComponent<CanvasScaler>())
      return scaler->scaleFor({static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())});
  return scaleFactor_;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    // Null without a camera; drawGroup(), screenRay(), worldToScreen() and refresh() all take null
    // as overlay.
    case RenderMode::ScreenSpaceCamera: return root->worldCamera_.get();
    case RenderMode::WorldSpace: return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
  }
  return nullptr;
}

int Canvas::drawGroup() const { return eventCamera() ? 0 : 1; }

void Canvas::screenRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
  if (Camera* cam = eventCamera()) {
    origin = cam->screenToWorldPoint({screen.x, screen.y, 0.f});
    direction = cam->transform().forward();
  } else {
    origin = {screen.x, screen.y, 0.f};
    direction = Vector3::forward();
  }
}

Vector2 Canvas::worldToScreen(Vector3 world) const {
  if (Camera* cam = eventCamera()) {
    Vector3 s = cam->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

void Canvas::refresh() {
  if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  RectTransform& rt = object().useTransform<RectTransform>();
  float scale = scaleFactor();
  // A scaler in constant mode returns its factor unchecked, so zero or less can arrive here and
  // would spoil the division below.
  if (scale <= 0) scale = 1.f;
  if (scale != lastScale_) {
    lastScale_ = scale;
    Transform::layoutChanged();
  }
  Vector2 screen{static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
  Camera* cam = eventCamera();
  // Each property is compared before it is set, so a frame in which nothing moved calls no setter
  // on the transform.
  if (rt.anchorMin() != Vector2{} || rt.anchorMax() != Vector2{}) rt.setAnchors({}, {});
  if (rt.pivot() != Vector2{0.5f, 0.5f}) rt.setPivot({0.5f, 0.5f});
  // Size and local scale cancel out: a 1920x1080 screen at scale 2 gives a 960x540 rectangle,
  // which the overlay scale of 2 brings back to 1920x1080 pixels.
  Vector2 size = screen / scale;
  if (rt.sizeDelta() != size) rt.setSizeDelta(size);
  Vector3 pos;
  Quaternion rot = Quaternion::identity();
  float worldScale = scale;
  if (cam) {
    pos = cam->transform().position() + cam->transform().forward() * planeDistance_;
    rot = cam->transform().rotation();
    // One canvas unit covers `scale` pixels, turned into world units for this camera: scale 2 at
    // 0.01 units per pixel gives 0.02.
    worldScale = scale * cam->unitsPerPixel();
  } else {
    // The pivot is the centre, so half the screen size puts the bottom-left corner at 0,0.
    pos = {screen.x * 0.5f, screen.y * 0.5f, 0.f};
  }
  if (rt.position() != pos) rt.setPosition(pos);
  if (!(rt.rotation() == rot)) rt.setRotation(rot);
  Vector3 s{worldScale, worldScale, worldScale};
  if (rt.localScale() != s) rt.setLocalScale(s);
}

std::vector<Canvas*> Canvas::rootCanvases() {
  std::vector<Canvas*> out;
  if (!Engine::exists()) return out;
  for (Canvas* c : liveCanvases())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  if (out.size() < 2) return out;
  // Scene order: the sibling indices from the root down, compared in turn.
  std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
  keyed.reserve(out.size());
  for (Canvas* c : out) {
    std::vector<int> key;
    for (const Transform* t = &c->transform(); t; t = t->parent()) key.push_back(t->siblingIndex());
    // The climb collects the deepest index first. A canvas at index 5 under the first scene root
    // yields 5,0; reversed to 0,5 it sorts before 1,0, as the scene has it.
    std::reverse(key.begin(), key.end());
    keyed.emplace_back(std::move(key), c);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
  return out;
}

void Canvas::forceUpdateCanvases() {
  if (!Engine::exists()) return;
  // Copied: a refresh may move a canvas's layout, never the list, but stays safe if it did.
  const std::vector<Canvas*> live = liveCanvases();
  for (Canvas* c : live)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->refresh();
}

namespace {

// Depth-first walk that numbers graphics as it meets them, parents before children and siblings in
// order. Canvas and clip are passed by value, so what one subtree sets never reaches its siblings.
struct Walk {
  struct Pending {
    Canvas::GraphicVisit visit;
    int64_t seq;
  };
  std::vector<Pending> out;
  int64_t seq = 0;

  void visit(SceneObject& o, Canvas* canvas, bool clipped, Rect clip) {
    if (!o.activeInHierarchy()) return;
    // A disabled canvas is passed over, and its graphics go to the nearest enabled one above.
    if (auto* c = o.getComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
    if (auto* mask = o.getComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
      Rect r = mask->screenRect();
      if (clipped) {
        float x0 = std::max(r.xMin(), clip.xMin()), y0 = std::max(r.yMin(), clip.yMin());
        float x1 = std::min(r.xMax(), clip.xMax()), y1 = std::min(r.yMax(), clip.yMax());
        // Nested masks intersect: x ranges 0..100 and 60..150 leave 60..100, width 40. Ranges
        // 0..50 and 80..100 would give -30, held at 0, so the clip is empty but still applies.
        r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
      }
      clipped = true;
      clip = r;
    }
    // Runs after the mask check, so graphics on the mask's own object are clipped too.
    for (Graphic* g : o.getComponents<Graphic>())
      if (g->isActiveAndEnabled())
        out.push_back({{g, canvas, canvas->drawGroup(), canvas->sortingOrder(), clipped, clip}, seq++});
    for (Transform* child : o.transform().children()) visit(child->object(), canvas, clipped, clip);
  }
};

}  // namespace

void Canvas::visitGraphics(const std::function<void(const GraphicVisit&)>& fn) {
  Walk walk;
  for (Canvas* root : rootCanvases()) walk.visit(root->object(), root, false, {});
  // Group outranks sorting order: a camera canvas at order 10 still comes before an overlay at
  // order 0. The walk number settles ties.
  std::stable_sort(walk.out.begin(), walk.out.end(), [](const Walk::Pending& a, const Walk::Pending& b) {
    if (a.visit.group != b.visit.group) return a.visit.group < b.visit.group;
    if (a.visit.order != b.visit.order) return a.visit.order < b.visit.order;
    return a.seq < b.seq;
  });
  for (auto& p : walk.out) fn(p.visit);
}

}  // namespace engine
