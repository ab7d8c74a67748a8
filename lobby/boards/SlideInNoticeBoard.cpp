/*
 * Builds a notice with a text and one button, and slides it in on start. buildLayout has to come
 * first, since bindButtons and start use the button and panel it stores.
 */
#include "lobby/boards/SlideInNoticeBoard.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/boards/SlideInPanel.h"

void SlideInNoticeBoard::buildLayout(const char* text, const char* okText, float okWidth) {
  engine::SceneObject* frame = NSUIBuild::rect("Frame", &transform(), {560, 300}, {0, -SlideInPanel::FinalY});
  // The panel begins 640 above the centre of its frame, and start slides it from there.
  engine::SceneObject* panel = NSUIBuild::rect("board", &frame->transform(), {560, 300}, {0, 640});
  NSUIBuild::image(panel, "Images/UI/panel");
  board_ = panel;
  roundTxt_ = NSUIBuild::text(NSUIBuild::rect("roundTxt", &panel->transform(), {480, 150}, {0, 40}), text, 24,
                              engine::Color::bytes(70, 52, 30));
  okButton_ =
      NSUIBuild::button("okButton", &panel->transform(), {okWidth, 64}, {0, -95}, "Images/UI/buttonGreen", okText);
}

void SlideInNoticeBoard::bindButtons() {
  if (bound_) return;
  // Set whether or not the button exists yet, so a call made before buildLayout would leave the
  // button unbound for good.
  bound_ = true;
  NSButtonBind::onTap(okButton_, this, &SlideInNoticeBoard::okClick);
}

void SlideInNoticeBoard::start() {
  if (auto* panel = board_.get()) SlideInPanel::slideIn(&panel->transform());
}
