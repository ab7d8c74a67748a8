/*
 * Wraps engine widgets in small adapters that implement the action interfaces, and registers
 * lookup functions that hand those adapters out. A lookup is given a scene object or component,
 * searches it for the engine type and returns an adapter paired with a life token; when it finds
 * none, it asks the default lookup. Registration runs during static initialization and can be
 * repeated through install.
 */
#include "framework/ui/NSUIActionWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Assets.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActionWidgets.h"

namespace {

// Forwards to a renderer it does not own; the raw pointer is valid as long as the component lives,
// which is what the token added by wrap tracks.
class CanvasRendererAdapter : public NSCanvasRendererAccess {
 public:
  explicit CanvasRendererAdapter(engine::CanvasRenderer* r) : r_(r) {}
  float alpha() const override { return r_->alpha(); }
  void setAlpha(float a) override { r_->setAlpha(a); }
  engine::Color color() const override { return r_->color(); }
  void setColor(engine::Color c) override { r_->setColor(c); }

 private:
  engine::CanvasRenderer* r_;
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

// Shares ownership of the material, unlike the adapters around raw pointers, so it needs no life
// token. A colour set here is seen by all other holders of the same material.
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
  std::vector<std::shared_ptr<NSMaterialAccess>> materials() const override {
    std::vector<std::shared_ptr<NSMaterialAccess>> out;
    // Empty material slots are left out, so a position in the result can differ from the
    // renderer's slot number: slots {A, null, B} give {A, B}.
    for (auto& m : r_->materials())
      if (m) out.push_back(std::make_shared<MaterialAdapter>(m));
    return out;
  }

 private:
  engine::Renderer* r_;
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
  void setActionText(const std::string& text) override { t_->setText(text); }

 private:
  engine::Text* t_;
};

template <class I, class A, class C>
NSWidgetRef<I> wrap(C* c) {
  return NSWidgetRef<I>(c->lifeToken(), std::make_shared<A>(c));
}

void installLookups() {
  // Starts from the default lookup, not the one currently set, so repeated installs replace the
  // functions instead of nesting them. Each lambda keeps its own copy of the base.
  NSActionWidgets::Lookup base = NSActionWidgets::defaultLookup();
  NSActionWidgets::Lookup l;
  l.canvasRenderer = [base](engine::SceneObject& o) {
    if (auto* r = o.getComponent<engine::CanvasRenderer>()) return wrap<NSCanvasRendererAccess, CanvasRendererAdapter>(r);
    return base.canvasRenderer(o);
  };
  l.image = [base](engine::SceneObject& o) {
    if (auto* i = o.getComponent<engine::Image>()) return wrap<NSImageAccess, ImageAdapter>(i);
    return base.image(o);
  };
  l.renderer = [base](engine::SceneObject& o) {
    if (auto* r = o.getComponent<engine::Renderer>()) return wrap<NSRendererAccess, RendererAdapter>(r);
    return base.renderer(o);
  };
  l.rect = [base](engine::SceneObject& o) {
    // Here the token comes from the scene object, not from a component as in wrap.
    if (auto* r = engine::RectTransform::of(o)) return NSWidgetRef<NSRectAccess>(o.lifeToken(), std::make_shared<RectAdapter>(r));
    return base.rect(o);
  };
  l.canvasRenderersInChildren = [base](engine::SceneObject& o) {
    std::vector<NSWidgetRef<NSCanvasRendererAccess>> out;
    for (auto* r : o.getComponentsInChildren<engine::CanvasRenderer>(false))
      out.push_back(wrap<NSCanvasRendererAccess, CanvasRendererAdapter>(r));
    // Unlike the single lookups, where the base is just a fallback, the lists join both sources:
    // engine renderers first, then whatever the base finds.
    for (auto& r : base.canvasRenderersInChildren(o)) out.push_back(r);
    return out;
  };
  l.renderersInChildren = [base](engine::SceneObject& o) {
    std::vector<NSWidgetRef<NSRendererAccess>> out;
    for (auto* r : o.getComponentsInChildren<engine::Renderer>(false))
      out.push_back(wrap<NSRendererAccess, RendererAdapter>(r));
    for (auto& r : base.renderersInChildren(o)) out.push_back(r);
    return out;
  };
  l.text = [base](engine::Component& c) {
    // This lookup is given one component instead of an object, so it tests that component's type
    // and does not search its siblings.
    if (auto* t = dynamic_cast<engine::Text*>(&c)) return wrap<NSTextAccess, TextAdapter>(t);
    return base.text(c);
  };
  NSActionWidgets::setLookup(std::move(l));
}

// The comma expression runs the installation for its side effect and yields true; initializing
// this constant is what installs the lookups at load time.
const bool installed = (installLookups(), true);

}  // namespace

void NSUIActionWidgets::install() {
  (void)installed;
  // Builds and sets a fresh set of lookups, which replaces any set installed in between.
  installLookups();
}
