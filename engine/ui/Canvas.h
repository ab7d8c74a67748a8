#pragma once
// The root of a UI: everything below a canvas with a Graphic is drawn and hit
// by the pointer. A root canvas in a screen-space mode fills the screen: its
// rectangle is the screen size divided by the scale factor (set by a
// CanvasScaler on the same object). Overlay canvases place their world in
// screen pixels over everything; camera canvases stand in front of their world
// camera (without one they act as overlay); world canvases keep their own
// transform and are seen through the main camera. A nested canvas with
// override sorting draws its subtree at its own sorting order.
#include <functional>
#include <vector>

#include "engine/core/ChangeMark.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  Canvas() { addKind(kKindCanvas); }
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode m);
  Camera* worldCamera() const { return worldCamera_.get(); }
  void setWorldCamera(Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float d);

  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool o) { ChangeMark::assign(overrideSorting_, o); }
  // The order this canvas draws at: its own for a root or overriding canvas, else its parent canvas's.
  int sortingOrder() const;
  void setSortingOrder(int order) { ChangeMark::assign(sortingOrder_, order); }

  float scaleFactor() const;
  // Used when no CanvasScaler sits on the object.
  void setScaleFactor(float s);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void setReferencePixelsPerUnit(float p) { ChangeMark::assign(referencePixelsPerUnit_, p); }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform& rectTransform() const;
  // The camera that converts for this canvas's root; null for overlay.
  Camera* eventCamera() const;

  // Screen pixels (origin bottom-left) to a ray in world space, and back.
  void screenRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
  Vector2 worldToScreen(Vector3 world) const;
  // 0 for world and camera canvases, 1 for overlay (drawn after the world).
  int drawGroup() const;

  // Re-lays the root rectangle out for the current screen size and scale.
  void refresh();
  // Refreshes every root canvas (done each frame, and before hit tests and drawing).
  static void forceUpdateCanvases();
  // The active root canvases, in scene order.
  static std::vector<Canvas*> rootCanvases();

  // The graphics the pointer may hit: every graphic alive with raycastTarget on,
  // in no particular order (hits are put in drawing order). Graphics keep it.
  static const std::vector<Graphic*>& raycastTargets();
  static void addRaycastTarget(Graphic* graphic);
  static void removeRaycastTarget(Graphic* graphic);

  // Every graphic that would be drawn, in drawing order (back to front), with
  // its canvas's sorting and the screen clip of its masks.
  struct GraphicVisit {
    Graphic* graphic;
    Canvas* canvas;  // nearest canvas
    int group;
    int order;
    bool clipped;
    Rect clip;  // screen pixels
  };
  static void visitGraphics(const std::function<void(const GraphicVisit&)>& fn);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void leaveLiveList();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> worldCamera_;
  float planeDistance_ = 100.f;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.f;
  float referencePixelsPerUnit_ = 100.f;
  float lastScale_ = 0.f;  // the scale of the last refresh, so a change moves the layout revision
  bool listed_ = false;    // on the list of live canvases
};

template <>
struct ComponentKind<Canvas> {
  static constexpr uint32_t bit = kKindCanvas;
};

}  // namespace engine
