/*
 * Fades a screen-wide colour by moving the current overlay colour towards a target at a fixed rate
 * per second. StartAlphaFade sets both ends and the rate, and onGui advances the colour and draws
 * it. SetScreenOverlayColor is the common setter, which keeps the 1 x 1 texture's pixel in step
 * with the current colour.
 */
#include "framework/behaviours/NSCameraFade.h"

#include <cmath>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Assets.h"

ENGINE_REGISTER_COMPONENT(NSCameraFade);

namespace {
// Clamps to 0..1 before scaling, so the cast can't overflow a byte; 0.5 becomes 127.5 and rounds
// to 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f)); }
}  // namespace

void NSCameraFade::awake() {
  m_FadeTexture = std::make_shared<engine::Texture>();
  m_FadeTexture->path = "NSCameraFade";
  m_FadeTexture->width = 1;
  m_FadeTexture->height = 1;
  m_FadeTexture->rgba = {255, 255, 255, 255};
}

void NSCameraFade::SetScreenOverlayColor(engine::Color color) {
  m_CurrentScreenOverlayColor = color;
  // The texture exists only after awake; a colour set earlier is still stored and drawn.
  if (m_FadeTexture) m_FadeTexture->rgba = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void NSCameraFade::StartAlphaFade(engine::Color color, bool isFadeIn, float fadeDurtion) {
  // Without a positive time there is no rate to compute, and the division below would fail at 0;
  // the colour is applied at once.
  if (fadeDurtion <= 0.f) {
    SetScreenOverlayColor(color);
    return;
  }
  // Same red, green and blue with alpha 0, so a fade changes only the alpha and the hue doesn't
  // drift.
  engine::Color clear{color.r, color.g, color.b, 0.f};
  if (isFadeIn) {
    m_TargetScreenOverlayColor = clear;
    SetScreenOverlayColor(color);
  } else {
    m_TargetScreenOverlayColor = color;
    SetScreenOverlayColor(clear);
  }
  // Needs the current colour already set to the starting end: from alpha 1 to 0 over 2 s the rate
  // is -0.5 per second.
  m_DeltaColor = (m_TargetScreenOverlayColor - m_CurrentScreenOverlayColor) * (1.f / fadeDurtion);
}

void NSCameraFade::onGui() {
  float dt = engine::Time::deltaTime();
  if (engine::Time::time() > m_FadeDelay && !(m_CurrentScreenOverlayColor == m_TargetScreenOverlayColor)) {
    // When less than one step of alpha remains, jumps to the target instead of passing it: with
    // 0.004 left and a step of 0.008, the fade ends here.
    if (std::fabs(m_CurrentScreenOverlayColor.a - m_TargetScreenOverlayColor.a) < std::fabs(m_DeltaColor.a) * dt) {
      m_CurrentScreenOverlayColor = m_TargetScreenOverlayColor;
      SetScreenOverlayColor(m_CurrentScreenOverlayColor);
      m_DeltaColor = {0.f, 0.f, 0.f, 0.f};
    } else {
      SetScreenOverlayColor(m_CurrentScreenOverlayColor + m_DeltaColor * dt);
    }
  }
  if (m_CurrentScreenOverlayColor.a > 0.f) {
    int depth = engine::ImmediateGui::depth();
    engine::ImmediateGui::setDepth(m_FadeGUIDepth);
    // Drawn as a plain quad of the overlay colour: the colour travels as the tint, so no texture upload
    // has to follow each change of the 1 x 1 texture's pixel.
    engine::ImmediateGui::drawTexture({0.f, 0.f, static_cast<float>(engine::Device::screenWidth()),
                                       static_cast<float>(engine::Device::screenHeight())},
                                      nullptr, m_CurrentScreenOverlayColor);
    // Puts the previous depth back so later drawing in this pass isn't affected.
    engine::ImmediateGui::setDepth(depth);
  }
}
