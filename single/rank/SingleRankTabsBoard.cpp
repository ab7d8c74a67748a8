/*
 * Connects the shared widgets to the handlers both list boards inherit. A board's template calls
 * takeLayout, sets the widgets of its own, and then calls bindButtons, which works on the handles
 * as they stand at that moment. Tab taps go to the board's doClick, which comes back to showTab
 * for sound and mark, and the list reaches the board's entries through fillRow.
 */
#include "single/rank/SingleRankTabsBoard.h"

#include "board/BoardServices.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIExtend.h"
#include "single/rank/SingleRankLayouts.h"

namespace {
constexpr const char* TapSound = "Audio/tap_button";
}  // namespace

void SingleRankTabsBoard::takeLayout(const SingleRankLayouts::TabbedBoard& l) {
  blackButton_ = l.black;
  closeButton_ = l.close;
  classicButton_ = l.classic;
  survivalButton_ = l.survival;
  arcadeButton_ = l.arcade;
  classicButtonOpen_ = l.classicOpen;
  survivalButtonOpen_ = l.survivalOpen;
  arcadeButtonOpen_ = l.arcadeOpen;
  gamecenterButton_ = l.gamecenter;
  submitButton_ = l.submit;
  context_ = l.context;
  rows_ = l.rows;
}

void SingleRankTabsBoard::bindButtons() {
  if (bound_) return;
  bound_ = true;
  using B = SingleRankTabsBoard;
  NSButtonBind::onTap(closeButton_, this, &B::closeClick);
  NSButtonBind::onTap(blackButton_, this, &B::closeClick);
  NSButtonBind::onTap(classicButton_, this, &B::classicButtonClick);
  NSButtonBind::onTap(survivalButton_, this, &B::survivalButtonClick);
  NSButtonBind::onTap(arcadeButton_, this, &B::arcadeButtonClick);
  NSButtonBind::onTap(gamecenterButton_, this, &B::gamecenterButtonClick);
  bindMore();
  NSButtonBind::onTap(submitButton_, this, &B::submitButtonClick);
  // The list keeps the callback, so it captures a handle instead of the bare pointer, and a fill
  // that arrives once the board is gone does nothing.
  engine::Handle<B> self(this);
  SingleRankLayouts::bindRows(rows_.get(), rowType(), [self](engine::Component& row, int at) {
    if (self) self->fillRow(row, at);
  });
}

void SingleRankTabsBoard::showTab(SingleRoundType type) {
  BoardServices::playSoundEffect(TapSound);
  SingleRankLayouts::showTab(type, classicButtonOpen_, survivalButtonOpen_, arcadeButtonOpen_);
}

void SingleRankTabsBoard::submitButtonClick() {
  BoardServices::playSoundEffect(TapSound);
  if (engine::Button* b = submitButton_.get()) b->setInteractable(false);
}

void SingleRankTabsBoard::closeClick() {
  BoardServices::playSoundEffect(TapSound);
  NSUIExtend::CCClose(&transform());
}
