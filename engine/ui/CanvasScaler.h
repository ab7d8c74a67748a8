#pragma once
// Sets the scale factor of the canvas on its object: constant, or from the
// screen size against a reference resolution (matching width, height, a mix
// of both, or expanding / shrinking to keep the whole reference area).
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return mode_; }
  void setUiScaleMode(ScaleMode m) {
    mode_ = m;
    apply();
  }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vector2 r) {
    referenceResolution_ = r;
    apply();
  }
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void setScreenMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    apply();
  }
  // 0 matches the width, 1 the height (MatchWidthOrHeight only).
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m) {
    match_ = m;
    apply();
  }
  float scaleFactor() const { return constantScale_; }
  // The factor of ConstantPixelSize.
  void setScaleFactor(float s) {
    constantScale_ = s;
    apply();
  }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void setReferencePixelsPerUnit(float p) {
    referencePixelsPerUnit_ = p;
    apply();
  }

  // The canvas scale for a screen of this size.
  float scaleFor(Vector2 screen) const;

 protected:
  void awake() override { apply(); }

 private:
  void apply();

  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800.f, 600.f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.f;
  float constantScale_ = 1.f;
  float referencePixelsPerUnit_ = 100.f;
};

}  // namespace engine
