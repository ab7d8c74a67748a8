#pragma once
// What the actions need of UI elements and drawn renderers, and how they find
// them on a scene object. The actions see only these small interfaces; the
// default lookups adapt the engine's canvas renderers, images, texts, rect
// transforms and renderers (with their materials) to them, and also take
// components that implement an interface themselves. The lookups are settable.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace engine {
class SceneObject;
class Component;
}  // namespace engine

// The per-element renderer of a UI element: its alpha and colour.
class NSCanvasRendererAccess {
 public:
  virtual ~NSCanvasRendererAccess() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float alpha) = 0;
  virtual engine::Color color() const = 0;
  virtual void setColor(engine::Color color) = 0;
};

// The image widget: a colour and an enabled flag.
class NSImageAccess {
 public:
  virtual ~NSImageAccess() = default;
  virtual engine::Color imageColor() const = 0;
  virtual void setImageColor(engine::Color color) = 0;
  virtual bool imageEnabled() const = 0;
  virtual void setImageEnabled(bool enabled) = 0;
};

// One material of a drawn renderer (its colour carries the alpha).
class NSMaterialAccess {
 public:
  virtual ~NSMaterialAccess() = default;
  virtual engine::Color materialColor() const = 0;
  virtual void setMaterialColor(engine::Color color) = 0;
};

// A drawn mesh or sprite: an enabled flag and its materials.
class NSRendererAccess {
 public:
  virtual ~NSRendererAccess() = default;
  virtual bool rendererEnabled() const = 0;
  virtual void setRendererEnabled(bool enabled) = 0;
  virtual std::vector<std::shared_ptr<NSMaterialAccess>> materials() const = 0;
};

// The rectangle transform of a UI element: anchored position and size delta.
class NSRectAccess {
 public:
  virtual ~NSRectAccess() = default;
  virtual engine::Vector2 anchoredPosition() const = 0;
  virtual void setAnchoredPosition(engine::Vector2 p) = 0;
  virtual engine::Vector2 sizeDelta() const = 0;
  virtual void setSizeDelta(engine::Vector2 s) = 0;
};

// A text widget whose text can be set.
class NSTextAccess {
 public:
  virtual ~NSTextAccess() = default;
  virtual void setActionText(const std::string& text) = 0;
};

// A found interface together with the life of the thing behind it: reads as
// null once that thing (component or scene object) is destroyed.
template <typename I>
class NSWidgetRef {
 public:
  NSWidgetRef() = default;
  NSWidgetRef(std::shared_ptr<engine::LifeToken> life, std::shared_ptr<I> access)
      : life_(std::move(life)), access_(std::move(access)) {}
  // A non-owning reference to an interface implemented by a live engine thing.
  static NSWidgetRef of(const engine::Lifetime& owner, I* access) {
    return NSWidgetRef(owner.lifeToken(), std::shared_ptr<I>(std::shared_ptr<void>(), access));
  }

  I* get() const { return (life_ && life_->alive) ? access_.get() : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::shared_ptr<engine::LifeToken> life_;
  std::shared_ptr<I> access_;
};

class NSActionWidgets {
 public:
  struct Lookup {
    // On the object itself.
    std::function<NSWidgetRef<NSCanvasRendererAccess>(engine::SceneObject&)> canvasRenderer;
    std::function<NSWidgetRef<NSImageAccess>(engine::SceneObject&)> image;
    std::function<NSWidgetRef<NSRendererAccess>(engine::SceneObject&)> renderer;
    std::function<NSWidgetRef<NSRectAccess>(engine::SceneObject&)> rect;
    // The object and its active descendants, in child order.
    std::function<std::vector<NSWidgetRef<NSCanvasRendererAccess>>(engine::SceneObject&)> canvasRenderersInChildren;
    std::function<std::vector<NSWidgetRef<NSRendererAccess>>(engine::SceneObject&)> renderersInChildren;
    // The text of a text widget component.
    std::function<NSWidgetRef<NSTextAccess>(engine::Component&)> text;
  };

  // Components (or a transform) implementing the interfaces themselves.
  static Lookup defaultLookup();
  // Replaces the lookups; empty members keep the default ones.
  static void setLookup(Lookup lookup);

  static NSWidgetRef<NSCanvasRendererAccess> canvasRenderer(engine::SceneObject& o);
  static NSWidgetRef<NSImageAccess> image(engine::SceneObject& o);
  static NSWidgetRef<NSRendererAccess> renderer(engine::SceneObject& o);
  static NSWidgetRef<NSRectAccess> rect(engine::SceneObject& o);
  static std::vector<NSWidgetRef<NSCanvasRendererAccess>> canvasRenderersInChildren(engine::SceneObject& o);
  static std::vector<NSWidgetRef<NSRendererAccess>> renderersInChildren(engine::SceneObject& o);
  static NSWidgetRef<NSTextAccess> text(engine::Component& c);
};
