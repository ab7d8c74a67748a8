#pragma once
// Layout pieces of the help overlays: the hidden blinking "tap" text and the
// one-step overlay (a backdrop that is the only button, and a titled panel
// saying what the board explains).
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"

namespace HelpLayouts {

// The "tap to go on" text, hidden until the overlay's gate opens.
inline engine::SceneObject* tapText(engine::Transform* parent, const std::string& name, float y = -165.f) {
  engine::SceneObject* text = NSUIBuild::rect(name, parent, {480.f, 50.f}, {0.f, y});
  NSUIBuild::text(text, NSLocalize::localizeForHelp("点击屏幕继续"), 28);
  text->setActive(false);
  return text;
}

// A one-step overlay of board type B (a BoardHelp2 or one of its feature boards).
template <class B>
engine::SceneObject* overlay(const std::string& name, const std::string& title, const std::string& body,
                             engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill(name, parent);
  auto* board = root->addComponent<B>();
  engine::SceneObject* black = NSUIBuild::fill("blackButton1_", &root->transform());
  NSUIBuild::image(black, "Images/UI/mask");
  board->blackButton1_ = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {540.f, 300.f}, {0.f, 30.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  NSUIBuild::text(NSUIBuild::rect("Title", &panel->transform(), {480.f, 60.f}, {0.f, 100.f}),
                  NSLocalize::localizeForHelp(title), 36, engine::Color::bytes(70, 52, 30));
  NSUIBuild::text(NSUIBuild::rect("Text", &panel->transform(), {460.f, 160.f}, {0.f, -25.f}),
                  NSLocalize::localizeForHelp(body), 26, engine::Color::bytes(70, 52, 30));
  board->myTxt1_ = tapText(&root->transform(), "myTxt1_");
  board->bindButtons();
  return root;
}

}  // namespace HelpLayouts
