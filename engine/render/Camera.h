#pragma once
// An orthographic camera: what part of the world the screen shows. Converts
// between world points and screen pixels (origin bottom-left, y up; the z of a
// screen point is the distance along the camera's forward axis).
#include <vector>

#include "engine/core/ChangeMark.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera : public Component {
 public:
  // The camera marked main, else the first enabled one; null when there is none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  bool isMain() const { return isMain_; }
  void setMain(bool main) { ChangeMark::assign(isMain_, main); }

  // Half the height of the view in world units.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { ChangeMark::assign(orthographicSize_, size); }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color c) { ChangeMark::assign(backgroundColor_, c); }
  // Cameras draw in ascending depth.
  float depth() const { return depth_; }
  void setDepth(float d) { ChangeMark::assign(depth_, d); }

  int pixelWidth() const;
  int pixelHeight() const;
  float unitsPerPixel() const;

  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector2 worldToViewportPoint(Vector3 world) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  float orthographicSize_ = 5.f;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.f};
  float depth_ = 0.f;
  bool isMain_ = false;
};

}  // namespace engine
