/*
 * Builds the question board and turns its two buttons into a single answer. bindButtons routes the
 * clicks to OnClick and OnCancelClick, which share the answered_ flag, so whichever runs first
 * shuts out the other. Each then calls the opener's callback, if one is set, and removes the
 * board: confirming destroys the object directly, cancelling goes through NSUIExtend::CCClose.
 */
#include "framework/ui/BoardConfirmTemp.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(BoardConfirmTemp);

namespace {
// A dimmed screen that takes every tap, a panel with the question and two buttons.
engine::TemplateRegistration confirmTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardConfirmTemp", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardConfirmTemp", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {520.f, 320.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::SceneObject* question = NSUIBuild::rect("Text", &panel->transform(), {460.f, 170.f}, {0.f, 50.f});
      auto* text = NSUIBuild::text(question, "", 28, engine::Color::bytes(70, 52, 30));
      auto* ok =
          NSUIBuild::button("OK", &panel->transform(), {170.f, 64.f}, {-110.f, -95.f}, "Images/UI/buttonGreen", "确定");
      auto* cancel = NSUIBuild::button("Cancel", &panel->transform(), {170.f, 64.f}, {110.f, -95.f},
                                       "Images/UI/buttonRed", "取消");
      auto* board = root->addComponent<BoardConfirmTemp>();
      board->text_ = text;
      board->okButton_ = ok;
      board->cancelButton_ = cancel;
      // The handles must be filled before this call, since a button missing now gets no listener
      // later.
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardConfirmTemp::bindButtons() {
  // start calls this again after the template did; the flag keeps each button at one listener.
  if (bound_) return;
  bound_ = true;
  // The listeners hold a handle instead of a raw pointer, so a click that outlives the board finds
  // it empty and does nothing.
  engine::Handle<BoardConfirmTemp> self(this);
  if (okButton_)
    okButton_->onClick.addListener([self] {
      if (self) self->OnClick();
    });
  if (cancelButton_)
    cancelButton_->onClick.addListener([self] {
      if (self) self->OnCancelClick();
    });
}

void BoardConfirmTemp::setText(const std::string& msg) {
  if (text_) text_->setText(msg);
}

void BoardConfirmTemp::OnClick() {
  if (answered_) return;
  // Set before the callback runs, so a callback that triggers another click cannot answer twice.
  answered_ = true;
  NSAppServices::current().playSoundEffect("Audio/tap_button");
  if (OnConfirm) OnConfirm();
  engine::SceneObject::destroy(&object());
}

void BoardConfirmTemp::OnCancelClick() {
  if (answered_) return;
  answered_ = true;
  if (OnCancel) OnCancel();
  NSUIExtend::CCClose(&transform());
}
