#pragma once
// Sizes its object's rectangle to the preferred size of the text on it, on
// either axis, in the late per-frame pass (so the new size can be read from
// the next frame on) or at once with fit().
#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit() const { return horizontal_; }
  void setHorizontalFit(FitMode m) { horizontal_ = m; }
  FitMode verticalFit() const { return vertical_; }
  void setVerticalFit(FitMode m) { vertical_ = m; }

  void fit();

 protected:
  void lateUpdate() override { fit(); }

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
