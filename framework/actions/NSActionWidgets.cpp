#include "framework/actions/NSActionWidgets.h"

#include "engine/core/SceneObject.h"

namespace {

template <typename I>
NSWidgetRef<I> ownComponent(engine::SceneObject& o) {
  for (engine::Component* c : o.components())
    if (auto* i = dynamic_cast<I*>(c)) return NSWidgetRef<I>::of(*c, i);
  return {};
}

template <typename I>
std::vector<NSWidgetRef<I>> componentsInChildren(engine::SceneObject& o) {
  std::vector<NSWidgetRef<I>> out;
  for (engine::Component* c : o.getComponentsInChildren<engine::Component>(false))
    if (auto* i = dynamic_cast<I*>(c)) out.push_back(NSWidgetRef<I>::of(*c, i));
  return out;
}

NSActionWidgets::Lookup& current() {
  static NSActionWidgets::Lookup lookup = NSActionWidgets::defaultLookup();
  return lookup;
}

}  // namespace

NSActionWidgets::Lookup NSActionWidgets::defaultLookup() {
  Lookup l;
  l.canvasRenderer = [](engine::SceneObject& o) { return ownComponent<NSCanvasRendererAccess>(o); };
  l.image = [](engine::SceneObject& o) { return ownComponent<NSImageAccess>(o); };
  l.renderer = [](engine::SceneObject& o) { return ownComponent<NSRendererAccess>(o); };
  l.rect = [](engine::SceneObject& o) -> NSWidgetRef<NSRectAccess> {
    if (auto* r = dynamic_cast<NSRectAccess*>(&o.transform())) return NSWidgetRef<NSRectAccess>::of(o, r);
    return {};
  };
  l.canvasRenderersInChildren = [](engine::SceneObject& o) { return componentsInChildren<NSCanvasRendererAccess>(o); };
  l.renderersInChildren = [](engine::SceneObject& o) { return componentsInChildren<NSRendererAccess>(o); };
  l.text = [](engine::Component& c) -> NSWidgetRef<NSTextAccess> {
    if (auto* t = dynamic_cast<NSTextAccess*>(&c)) return NSWidgetRef<NSTextAccess>::of(c, t);
    return {};
  };
  return l;
}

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

NSWidgetRef<NSCanvasRendererAccess> NSActionWidgets::canvasRenderer(engine::SceneObject& o) { return current().canvasRenderer(o); }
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
