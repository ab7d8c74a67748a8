/*
 * Builds a canvas under the owner's object, puts one button on it and returns the canvas object,
 * so the caller can show or hide both together.
 */
#include "framework/kinetics/NSDebugButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSUIBuild.h"

engine::SceneObject* NSDebugButton::create(engine::Component& owner, const std::string& caption,
                                           engine::Rect screenRect, std::function<void()> onPress) {
  engine::SceneObject* overlay = engine::SceneObject::create(owner.name() + " buttons", &owner.transform());
  overlay->useTransform<engine::RectTransform>();
  auto* canvas = overlay->addComponent<engine::Canvas>();
  canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
  canvas->setSortingOrder(1000);  // over the scene's own interface
  engine::Button* button = NSUIBuild::button(caption, &overlay->transform(), {screenRect.width, screenRect.height}, {},
                                             "Images/UI/button", caption, 24);
  auto* rect = engine::RectTransform::of(button->object());
  // Anchor and pivot sit at the top-left corner. Interface y grows upwards, so the distance from
  // the top is negated: a rectangle at (200, 50) is placed at (200, -50).
  rect->setAnchors({0.f, 1.f}, {0.f, 1.f});
  rect->setPivot({0.f, 1.f});
  rect->setAnchoredPosition({screenRect.x, -screenRect.y});
  button->onClick.addListener(std::move(onPress));
  return overlay;
}
