/*
 * Runs the end of an activity's score board, from the hidden new-best mark and OK button to the
 * return to the lobby. The board builds its pieces, then binds the buttons, and calls `endUpload`
 * when its sending is over, which is what makes OK appear. Until then the player has no OK to tap.
 */
#include "rounds/activity/ActivityScoreBoard.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/RoundScreens.h"

void ActivityScoreBoard::buildScore(engine::Transform* p, float scoreY) {
  scoreTxt_ = ActivityLayouts::line("ScoreTxt", p, "0", 56, {0.f, scoreY}, {480.f, 80.f});
}

void ActivityScoreBoard::buildEnd(engine::Transform* p, float bestY, float buttonsY) {
  engine::Text* best = ActivityLayouts::line("NewScoreTxt", p, "新纪录!", 30, {0.f, bestY}, {300.f, 44.f},
                                             engine::Color::bytes(220, 60, 40));
  auto* ok = NSUIBuild::button("OkButton", p, {200.f, 70.f}, {-110.f, buttonsY}, "Images/UI/buttonGreen", "确定");
  rankButton_ = NSUIBuild::button("RankButton", p, {160.f, 70.f}, {120.f, buttonsY}, "Images/UI/button", "排行", 24);
  newScoreTxt_ = best;
  okButton_ = ok;
  best->object().setActive(false);
  ok->object().setActive(false);
}

void ActivityScoreBoard::bindButtons() {
  if (bound_) return;
  // Set on the first call, so buttons built after it are never bound.
  bound_ = true;
  NSButtonBind::onTap(okButton_, this, &ActivityScoreBoard::okClick);
  NSButtonBind::onTap(rankButton_, this, &ActivityScoreBoard::rankClick);
}

void ActivityScoreBoard::showNewBest(bool best) {
  engine::Text* mark = newScoreTxt_.get();
  if (!mark) return;
  mark->object().setActive(best);
  if (best) TransformExtend::runAction(&mark->transform(), std::make_shared<NSBlink>(20, 10.f));
}

void ActivityScoreBoard::endUpload() {
  // Set before OK is shown, so `uploaded()` holds by the time the button can be tapped.
  uploaded_ = true;
  RoundScreens::setShown(okButton_.get(), true);
}

void ActivityScoreBoard::okClick() {
  RoundScreens::tapSound();
  if (auto* mark = newScoreTxt_.get())
    if (mark->object().activeSelf()) TransformExtend::stopAllAction(&mark->transform());
  // The zero round has to be in place before the lobby scene is loaded. The board closes last,
  // since its own transform is still needed for that.
  RoundScreens::handOverReturn();
  RoundScreens::leaveForLobby();
  NSUIExtend::CCClose(&transform());
}
