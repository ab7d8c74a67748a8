/*
 * Gives the action tests an engine that advances by exact fixed steps, and components that keep
 * what the actions write in plain public fields. A test creates objects with make(), schedules
 * actions on their transforms and calls steps(). The fakes implement the access interfaces from
 * NSActions.h, so a test can set a field beforehand and read the result from it afterwards.
 */
#pragma once
// Small fixtures for the action tests: a headless engine with a 0.02 s fixed
// step, and stand-in UI components that implement the action interfaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/actions/NSActions.h"

namespace actiontest {

constexpr float kStep = 0.02f;

class ActionTest : public ::testing::Test {
 protected:
  // The fixed step equals the frame time that steps() passes, so a frame holds one fixed step;
  // changing only one of them would upset the step counts in the tests.
  ActionTest() { engine.setFixedDeltaTime(kStep); }
  // One frame of exactly one fixed step.
  void steps(int n) { engine.runFrames(n, kStep); }
  engine::SceneObject* make(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::SceneObject::create(name, parent);
  }
  engine::Engine engine;
};

// A UI element's per-element renderer.
class FakeCanvasRenderer : public engine::Component, public NSCanvasRendererAccess {
 public:
  float alpha() const override { return colour.a; }
  void setAlpha(float a) override { colour.a = a; }
  engine::Color color() const override { return colour; }
  void setColor(engine::Color c) override { colour = c; }
  engine::Color colour;
};

// An image widget, which also has a canvas renderer.
class FakeImage : public FakeCanvasRenderer, public NSImageAccess {
 public:
  // Shares the inherited `colour` with the canvas renderer interface, so a change made through
  // either interface is seen through both.
  engine::Color imageColor() const override { return colour; }
  void setImageColor(engine::Color c) override { colour = c; }
  bool imageEnabled() const override { return on; }
  void setImageEnabled(bool e) override { on = e; }
  bool on = true;
};

class FakeMaterial : public NSMaterialAccess {
 public:
  engine::Color materialColor() const override { return colour; }
  void setMaterialColor(engine::Color c) override { colour = c; }
  engine::Color colour;
};

class FakeRenderer : public engine::Component, public NSRendererAccess {
 public:
  bool rendererEnabled() const override { return on; }
  void setRendererEnabled(bool e) override { on = e; }
  // Builds a new list of base pointers on each call, but the materials are shared, so colours set
  // through it land in `mats`.
  std::vector<std::shared_ptr<NSMaterialAccess>> materials() const override { return {mats.begin(), mats.end()}; }
  bool on = true;
  std::vector<std::shared_ptr<FakeMaterial>> mats;
};

// A UI rectangle transform.
class FakeRect : public engine::Transform, public NSRectAccess {
 public:
  using engine::Transform::Transform;
  engine::Vector2 anchoredPosition() const override { return ap; }
  void setAnchoredPosition(engine::Vector2 p) override { ap = p; }
  engine::Vector2 sizeDelta() const override { return size; }
  void setSizeDelta(engine::Vector2 s) override { size = s; }
  engine::Vector2 ap, size;
};

class FakeText : public engine::Component, public NSTextAccess {
 public:
  void setActionText(const std::string& t) override { shown.push_back(t); }
  // Keeps the texts in the order they were set, repeats included.
  std::vector<std::string> shown;
};

}  // namespace actiontest
