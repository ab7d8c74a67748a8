#pragma once
// A headless engine with one overlay canvas on a 960 x 640 screen, and
// helpers that build rectangles, images and buttons on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::setScreenSize(960, 640);
    EventSystem::shared().reset();
    engine_ = std::make_unique<Engine>();
    canvasObject_ = SceneObject::create("Canvas");
    canvas_ = canvasObject_->addComponent<Canvas>();
  }
  void TearDown() override {
    EventSystem::shared().reset();
    engine_.reset();
  }

  // A rectangle of `size` whose centre is at `centre` (pixels from the canvas centre).
  SceneObject* rect(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
    SceneObject* o = SceneObject::create(name, parent ? parent : &canvasObject_->transform());
    auto& rt = o->useTransform<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(centre);
    return o;
  }
  Image* image(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
    return rect(name, centre, size, parent)->addComponent<Image>();
  }
  // A button with an image, counting its clicks in `clicks`.
  Button* button(const std::string& name, Vector2 centre, Vector2 size, int* clicks, Transform* parent = nullptr) {
    Image* img = image(name, centre, size, parent);
    auto* b = img->object().addComponent<Button>();
    if (clicks) b->onClick.addListener([clicks] { ++*clicks; });
    return b;
  }
  // Screen point of a canvas point (the canvas centre is the screen centre).
  static Vector2 screen(Vector2 canvasPoint) { return canvasPoint + Vector2{480.f, 320.f}; }

  std::unique_ptr<Engine> engine_;
  SceneObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
};

}  // namespace engine::test
