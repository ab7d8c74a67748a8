/*
 * Gives actions one narrow interface per kind of widget, whatever class stands behind it. A static
 * finder goes through the table held by current(), whose default entries cast an object's
 * components, or its transform, to an engine class wrapped in an adapter, else to the interface
 * itself. The result pairs that interface with a life token or its owner, and is empty when
 * nothing matches. setLookup swaps table entries for the whole program, which affects later
 * searches but not references already handed out.
 */
#include "framework/actions/NSActionWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Assets.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Adapters of the engine's UI and render classes to the action interfaces.
class CanvasRendererAdapter : public NSCanvasRendererAccess {
 public:
  explicit CanvasRendererAdapter(engine::CanvasRenderer* c) : c_(c) {}
  float alpha() const override { return c_->alpha(); }
  void setAlpha(float a) override { c_->setAlpha(a); }
  engine::Color color() const override { return c_->color(); }
  void setColor(engine::Color v) override { c_->setColor(v); }

 private:
  // Not owning: the adapter can outlive the component, so canvasRendererOf hands out the
  // component's life token along with it. The other adapters that hold plain pointers are paired
  // in the same way.
  engine::CanvasRenderer* c_;
};
class ImageAdapter : public NSImageAccess {
 public:
  explicit ImageAdapter(engine::Image* i) : i_(i) {}
  engine::Color imageColor() const override { return i_->color(); }
  void setImageColor(engine::Color c) override { i_->setColor(c); }
  bool imageEnabled() const override { return i_->enabled(); }
  void setImageEnabled(bool e) override { i_->setEnabled(e); }

 private:
  engine::Image* i_;
};
class RectAdapter : public NSRectAccess {
 public:
  explicit RectAdapter(engine::RectTransform* r) : r_(r) {}
  engine::Vector2 anchoredPosition() const override { return r_->anchoredPosition(); }
  void setAnchoredPosition(engine::Vector2 p) override { r_->setAnchoredPosition(p); }
  engine::Vector2 sizeDelta() const override { return r_->sizeDelta(); }
  void setSizeDelta(engine::Vector2 s) override { r_->setSizeDelta(s); }

 private:
  engine::RectTransform* r_;
};
class TextAdapter : public NSTextAccess {
 public:
  explicit TextAdapter(engine::Text* t) : t_(t) {}
  void setActionText(const std::string& s) override { t_->setText(s); }

 private:
  engine::Text* t_;
};
// Shares ownership, unlike the adapters above, so the material stays alive even if its renderer
// drops it. The colour is written into the material itself, so every holder of that material sees
// the change.
class MaterialAdapter : public NSMaterialAccess {
 public:
  explicit MaterialAdapter(std::shared_ptr<engine::Material> m) : m_(std::move(m)) {}
  engine::Color materialColor() const override { return m_->color; }
  void setMaterialColor(engine::Color c) override { m_->color = c; }

 private:
  std::shared_ptr<engine::Material> m_;
};
class RendererAdapter : public NSRendererAccess {
 public:
  explicit RendererAdapter(engine::Renderer* r) : r_(r) {}
  bool rendererEnabled() const override { return r_->enabled(); }
  void setRendererEnabled(bool e) override { r_->setEnabled(e); }
  // Wraps afresh on each call and skips null entries, so positions can differ from the renderer's
  // own: {A, null, B} gives two adapters, with B at index 1.
  std::vector<std::shared_ptr<NSMaterialAccess>> materials() const override {
    std::vector<std::shared_ptr<NSMaterialAccess>> out;
    for (auto& m : r_->materials())
      if (m) out.push_back(std::make_shared<MaterialAdapter>(m));
    return out;
  }

 private:
  engine::Renderer* r_;
};

// The engine's own class first, else a component that implements the interface itself.
NSWidgetRef<NSCanvasRendererAccess> canvasRendererOf(engine::Component* c) {
  if (auto* e = dynamic_cast<engine::CanvasRenderer*>(c))
    return NSWidgetRef<NSCanvasRendererAccess>(e->lifeToken(), std::make_shared<CanvasRendererAdapter>(e));
  if (auto* i = dynamic_cast<NSCanvasRendererAccess*>(c)) return NSWidgetRef<NSCanvasRendererAccess>::of(*c, i);
  // A component of another kind, or a null one, gives an empty reference and no error; the
  // searches below test for that to move on to the next component.
  return {};
}

NSWidgetRef<NSImageAccess> imageOf(engine::Component* c) {
  if (auto* e = dynamic_cast<engine::Image*>(c))
    return NSWidgetRef<NSImageAccess>(e->lifeToken(), std::make_shared<ImageAdapter>(e));
  if (auto* i = dynamic_cast<NSImageAccess*>(c)) return NSWidgetRef<NSImageAccess>::of(*c, i);
  return {};
}

NSWidgetRef<NSRendererAccess> rendererOf(engine::Component* c) {
  if (auto* e = dynamic_cast<engine::Renderer*>(c))
    return NSWidgetRef<NSRendererAccess>(e->lifeToken(), std::make_shared<RendererAdapter>(e));
  if (auto* i = dynamic_cast<NSRendererAccess*>(c)) return NSWidgetRef<NSRendererAccess>::of(*c, i);
  return {};
}

template <typename I>
using Finder = NSWidgetRef<I> (*)(engine::Component*);

// The first match in component order wins: with two images on one object, the second is not
// reached.
template <typename I>
NSWidgetRef<I> ownComponent(engine::SceneObject& o, Finder<I> find) {
  for (engine::Component* c : o.components())
    if (auto r = find(c)) return r;
  return {};
}

template <typename I>
std::vector<NSWidgetRef<I>> componentsInChildren(engine::SceneObject& o, Finder<I> find) {
  std::vector<NSWidgetRef<I>> out;
  for (engine::Component* c : o.getComponentsInChildren<engine::Component>(false))
    if (auto r = find(c)) out.push_back(std::move(r));
  return out;
}

// A local static is built on first use, so the table is filled even if another static's
// initialiser asks for a widget. It is returned by reference because setLookup edits it in place.
NSActionWidgets::Lookup& current() {
  static NSActionWidgets::Lookup lookup = NSActionWidgets::defaultLookup();
  return lookup;
}

}  // namespace

NSActionWidgets::Lookup NSActionWidgets::defaultLookup() {
  Lookup l;
  l.canvasRenderer = [](engine::SceneObject& o) { return ownComponent<NSCanvasRendererAccess>(o, canvasRendererOf); };
  l.image = [](engine::SceneObject& o) { return ownComponent<NSImageAccess>(o, imageOf); };
  l.renderer = [](engine::SceneObject& o) { return ownComponent<NSRendererAccess>(o, rendererOf); };
  // Checks the transform alone, without a component search; one that is neither a RectTransform
  // nor an NSRectAccess gives an empty reference. The life token is the object's.
  l.rect = [](engine::SceneObject& o) -> NSWidgetRef<NSRectAccess> {
    if (auto* e = dynamic_cast<engine::RectTransform*>(&o.transform()))
      return NSWidgetRef<NSRectAccess>(o.lifeToken(), std::make_shared<RectAdapter>(e));
    if (auto* r = dynamic_cast<NSRectAccess*>(&o.transform())) return NSWidgetRef<NSRectAccess>::of(o, r);
    return {};
  };
  l.canvasRenderersInChildren = [](engine::SceneObject& o) {
    return componentsInChildren<NSCanvasRendererAccess>(o, canvasRendererOf);
  };
  l.renderersInChildren = [](engine::SceneObject& o) { return componentsInChildren<NSRendererAccess>(o, rendererOf); };
  // Takes the component itself, not an object to search: the caller has already chosen which text
  // to write to.
  l.text = [](engine::Component& c) -> NSWidgetRef<NSTextAccess> {
    if (auto* e = dynamic_cast<engine::Text*>(&c))
      return NSWidgetRef<NSTextAccess>(e->lifeToken(), std::make_shared<TextAdapter>(e));
    if (auto* t = dynamic_cast<NSTextAccess*>(&c)) return NSWidgetRef<NSTextAccess>::of(c, t);
    return {};
  };
  return l;
}

// Entries left empty fall back to the defaults, not to what was set before: setting only image and
// later only text brings the default image search back, and an empty Lookup resets them all. The
// finders below can therefore call an entry without testing it.
void NSActionWidgets::setLookup(Lookup lookup) {
  Lookup d = defaultLookup();
  Lookup& c = current();
  c.canvasRenderer = lookup.canvasRenderer ? std::move(lookup.canvasRenderer) : std::move(d.canvasRenderer);
  c.image = lookup.image ? std::move(lookup.image) : std::move(d.image);
  c.renderer = lookup.renderer ? std::move(lookup.renderer) : std::move(d.renderer);
  c.rect = lookup.rect ? std::move(lookup.rect) : std::move(d.rect);
  c.canvasRenderersInChildren = lookup.canvasRenderersInChildren ? std::move(lookup.canvasRenderersInChildren)
                                                                 : std::move(d.canvasRenderersInChildren);
  c.renderersInChildren =
      lookup.renderersInChildren ? std::move(lookup.renderersInChildren) : std::move(d.renderersInChildren);
  c.text = lookup.text ? std::move(lookup.text) : std::move(d.text);
}

// Nothing is cached here: each call searches again, so the default search also finds a component
// added since the last call.
NSWidgetRef<NSCanvasRendererAccess> NSActionWidgets::canvasRenderer(engine::SceneObject& o) {
  return current().canvasRenderer(o);
}
NSWidgetRef<NSImageAccess> NSActionWidgets::image(engine::SceneObject& o) { return current().image(o); }
NSWidgetRef<NSRendererAccess> NSActionWidgets::renderer(engine::SceneObject& o) { return current().renderer(o); }
NSWidgetRef<NSRectAccess> NSActionWidgets::rect(engine::SceneObject& o) { return current().rect(o); }
std::vector<NSWidgetRef<NSCanvasRendererAccess>> NSActionWidgets::canvasRenderersInChildren(engine::SceneObject& o) {
  return current().canvasRenderersInChildren(o);
}
std::vector<NSWidgetRef<NSRendererAccess>> NSActionWidgets::renderersInChildren(engine::SceneObject& o) {
  return current().renderersInChildren(o);
}
NSWidgetRef<NSTextAccess> NSActionWidgets::text(engine::Component& c) { return current().text(c); }
