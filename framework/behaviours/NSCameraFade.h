#pragma once
// A full-screen colour overlay that fades in or out over a time, drawn in the
// immediate-mode pass (over everything, at drawing depth -1000) while its
// alpha is above 0.
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/ImmediateGui.h"

namespace engine {
struct Texture;
}

class NSCameraFade : public engine::GuiBehaviour {
 public:
  std::shared_ptr<engine::Texture> m_FadeTexture;
  engine::Color m_CurrentScreenOverlayColor{0.f, 0.f, 0.f, 0.f};
  engine::Color m_TargetScreenOverlayColor{0.f, 0.f, 0.f, 0.f};
  engine::Color m_DeltaColor{0.f, 0.f, 0.f, 0.f};
  int m_FadeGUIDepth = -1000;
  float m_FadeDelay = 0.f;

  // Fading in shows the scene (from `color` to clear); fading out hides it.
  void StartAlphaFade(engine::Color color, bool isFadeIn, float fadeDurtion);
  void SetScreenOverlayColor(engine::Color color);

  // One drawing pass: advances the colour by the frame time, then draws.
  void onGui() override;

 protected:
  void awake() override;
};
