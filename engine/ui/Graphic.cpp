/*
 * Registers graphics as raycast targets and turns them into screen triangles. collectCanvases()
 * updates the canvases, then visits their graphics; draw() gathers quads from populateMesh() in
 * local coordinates, and emit() maps the corners to the screen through the visited canvas and
 * fills one draw command.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() {
  addKind(kKindGraphic);
  Canvas::addRaycastTarget(this);
}

// Must leave the list, which holds plain pointers.
Graphic::~Graphic() { Canvas::removeRaycastTarget(this); }

void Graphic::setRaycastTarget(bool r) {
  raycastTarget_ = r;
  if (r)
    Canvas::addRaycastTarget(this);
  else
    Canvas::removeRaycastTarget(this);
}

void Graphic::awake() {
  object().useTransform<RectTransform>();
  if (!object().getComponent<CanvasRenderer>()) object().addComponent<CanvasRenderer>();
}

RectTransform& Graphic::rectTransform() const { return object().useTransform<RectTransform>(); }

Canvas* Graphic::canvas() const { return object().getComponentInParent<Canvas>(); }

// Adds a missing renderer, so even this const call, and drawColor() through it, can change the
// object's components.
CanvasRenderer& Graphic::canvasRenderer() const {
  auto* r = object().getComponent<CanvasRenderer>();
  if (!r) r = object().addComponent<CanvasRenderer>();
  return *r;
}

Color Graphic::drawColor() const {
  const CanvasRenderer& r = canvasRenderer();
  Color c = color_ * r.color();
  // Alphas multiply: a colour at 0.5, an untinted renderer at 0.5 and groups at 0.8 draw at 0.2.
  c.a *= r.alpha() * CanvasGroup::alphaFor(object());
  return c;
}

void Graphic::populateMesh(std::vector<UiVertex>& quads) const {
  Rect r = rectTransform().rect();
  Color c = drawColor();
  // v runs downwards, so the bottom corners take v = 1 and the image stands upright.
  quads.push_back({{r.xMin(), r.yMin(), 0}, c, {0, 1}});
  quads.push_back({{r.xMin(), r.yMax(), 0}, c, {0, 0}});
  quads.push_back({{r.xMax(), r.yMax(), 0}, c, {1, 0}});
  quads.push_back({{r.xMax(), r.yMin(), 0}, c, {1, 1}});
}

bool Graphic::raycast(Vector2 screen) const { return rectTransform().containsScreenPoint(screen); }

void Graphic::draw(DrawList& list, const Canvas::GraphicVisit& visit) const {
  std::vector<UiVertex> quads;
  populateMesh(quads);
  emit(list, visit, mainTexture(), 0, quads);
}

void Graphic::emit(DrawList& list, const Canvas::GraphicVisit& visit, std::shared_ptr<Texture> texture,
                   uint64_t revision, const std::vector<UiVertex>& quads) const {
  if (quads.empty()) return;
  DrawCommand& cmd = list.add(visit.group, visit.order, std::move(texture), revision);
  cmd.clipped = visit.clipped;
  cmd.clip = visit.clip;
  const Transform& t = transform();
  const Canvas* c = visit.canvas;
  // Each quad becomes two triangles, so 8 quad vertices reserve room for 12.
  cmd.vertices.reserve(quads.size() / 4 * 6);
  auto screen = [&](const UiVertex& v) {
    Vector2 s = c->worldToScreen(t.transformPoint(v.position));
    return DrawVertex{s, v.color, v.uv};
  };
  // A trailing group of fewer than four vertices is ignored.
  for (size_t i = 0; i + 3 < quads.size(); i += 4) {
    if (quads[i].color.a <= 0.f && quads[i + 2].color.a <= 0.f) continue;
    DrawList::appendQuad(cmd, screen(quads[i]), screen(quads[i + 1]), screen(quads[i + 2]), screen(quads[i + 3]));
  }
}

namespace {
void collectCanvases(DrawList& list) {
  Canvas::forceUpdateCanvases();
  Canvas::visitGraphics([&](const Canvas::GraphicVisit& v) { v.graphic->draw(list, v); });
}
// The initialiser registers the collector at program start; the number itself is not used.
[[maybe_unused]] const int registered = DrawList::addCollector(&collectCanvases);
}  // namespace

}  // namespace engine
