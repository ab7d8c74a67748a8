#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether the
// pointer can hit it, and the quads it is made of in its rectangle's local
// coordinates. Adding a graphic gives its object a RectTransform and a
// CanvasRenderer. Drawing happens only when the window backend builds its draw
// list; headless, graphics are laid out and hit-tested but never drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ChangeMark.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"

namespace engine {

struct Texture;
class CanvasRenderer;
class DrawList;
class RectTransform;

struct UiVertex {
  Vector3 position;  // local to the graphic's rectangle
  Color color;
  Vector2 uv;  // v = 0 at the top row of the texture
};

class Graphic : public Component {
 public:
  Graphic();
  ~Graphic() override;

  Color color() const { return color_; }
  void setColor(Color c) { ChangeMark::assign(color_, c); }
  bool raycastTarget() const { return raycastTarget_; }
  // A graphic with raycastTarget on is on the canvas's list of raycast targets while it lives.
  void setRaycastTarget(bool r);

  RectTransform& rectTransform() const;
  Canvas* canvas() const;
  CanvasRenderer& canvasRenderer() const;
  // The colour as drawn: own colour times the renderer's tint and alpha and the groups' alpha.
  Color drawColor() const;

  virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
  // Quads, four vertices each (bottom-left, top-left, top-right, bottom-right).
  virtual void populateMesh(std::vector<UiVertex>& quads) const;
  // Whether the screen point hits this graphic (inside its rectangle).
  virtual bool raycast(Vector2 screen) const;
  // Adds the graphic's triangles to the draw list.
  virtual void draw(DrawList& list, const Canvas::GraphicVisit& visit) const;

 protected:
  void awake() override;
  // Converts local quads to screen triangles in one draw command.
  void emit(DrawList& list, const Canvas::GraphicVisit& visit, std::shared_ptr<Texture> texture, uint64_t revision,
            const std::vector<UiVertex>& quads) const;

 private:
  friend class Canvas;
  static constexpr size_t kNotListed = static_cast<size_t>(-1);

  Color color_ = Color::white();
  bool raycastTarget_ = true;
  size_t raycastSlot_ = kNotListed;  // place on Canvas::raycastTargets()
};

template <>
struct ComponentKind<Graphic> {
  static constexpr uint32_t bit = kKindGraphic;
};

}  // namespace engine
