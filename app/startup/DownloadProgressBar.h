#pragma once
// The download bar of the update scene: an image whose fill amount shows the
// share of the update archive received so far.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

class DownloadProgressBar : public engine::Component {
 public:
  engine::Handle<engine::Image> progress_;

  // 0..1 (clamped).
  void setValue(float progress);
  float value() const;
};
