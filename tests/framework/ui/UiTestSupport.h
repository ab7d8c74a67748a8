#pragma once
// A headless engine on a 960 x 640 screen with one overlay canvas carrying
// NSUICanvas, the default application services reset, and helpers to step
// frames and to build canvas children.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSUICanvas.h"

namespace fwui::test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Device::setScreenSize(960, 640);
    engine::EventSystem::shared().reset();
    engine::AudioLog::clear();
    NSAppServices::setCurrent(nullptr);
    app().reset();
    engine_ = std::make_unique<engine::Engine>();
    canvasObject_ = engine::SceneObject::create("Canvas");
    canvasObject_->useTransform<engine::RectTransform>();
    canvasObject_->addComponent<engine::Canvas>();
    canvas_ = canvasObject_->addComponent<NSUICanvas>();
  }
  void TearDown() override {
    engine::EventSystem::shared().reset();
    engine_.reset();
    app().reset();
  }

  static NSDefaultAppServices& app() { return NSDefaultAppServices::shared(); }
  engine::Transform& canvasTransform() const { return canvasObject_->transform(); }

  // A plain child of the canvas.
  engine::SceneObject* child(const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::create(name, &canvasTransform());
    o->useTransform<engine::RectTransform>().stretchToParent();
    return o;
  }
  void frames(int n, float dt = 0.02f) { engine_->runFrames(n, dt); }
  // Screen point of a canvas point (the canvas centre is the screen centre).
  static engine::Vector2 screen(engine::Vector2 canvasPoint) { return canvasPoint + engine::Vector2{480.f, 320.f}; }
  static int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::SceneObject* canvasObject_ = nullptr;
  NSUICanvas* canvas_ = nullptr;
};

}  // namespace fwui::test
