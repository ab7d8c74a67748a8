/*
 * Fades a scrollbar out when scrolling rests and back in when it resumes. start launches startUp,
 * which finds the two widgets, subscribes to scroll changes and hides the bar. Each scroll change
 * stamps lastChangeTime_ and shows the bar; update compares that stamp with autoHideTime and hides
 * it again. isHide holds the state last asked for, not the current alpha, since the fades take
 * time.
 */
#include "framework/ui/NSAutoHideScrollbar.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "framework/actions/NSFadeAllTo.h"
#include "framework/actions/TransformExtend.h"

ENGINE_REGISTER_COMPONENT(NSAutoHideScrollbar);
ENGINE_REGISTER_COMPONENT(NSAutoSetScrollLayoutSize);

void NSAutoHideScrollbar::start() { startTask(startUp()); }

engine::Task NSAutoHideScrollbar::startUp() {
  scrollRect_ = object().getComponentInChildren<engine::ScrollRect>(false);
  scrollbar_ = object().getComponentInChildren<engine::Scrollbar>(false);
  if (!scrollRect_ || !scrollbar_) {
    engine::Log::error("NSAutoHideScrollbar::Start: scrollRect_ or scrollbar_ is not found!!");
    co_return;
  }
  engine::Handle<NSAutoHideScrollbar> self(this);
  scrollRect_->onValueChanged.addListener([self](engine::Vector2 v) {
    if (self) self->OnScrollChange(v);
  });
  HideScrollRect();
  lastChangeTime_ = engine::Time::time();
  TransformExtend::runAction(&scrollbar_->transform(), std::make_shared<NSFadeAllTo>(0.f, 0.f));
  // Set only after both widgets were found; until then update does nothing.
  started_ = true;
  co_await engine::waitSeconds(1.f);
}

void NSAutoHideScrollbar::onEnable() {
  // The first enabling can come before startUp has found the scrollbar, and is then skipped.
  if (scrollbar_) HideScrollRect();
}

void NSAutoHideScrollbar::update() {
  if (!started_) return;
  // Without the isHide test the fade-out would restart every frame once the time has passed.
  if (!isHide && engine::Time::time() - lastChangeTime_ > autoHideTime) HideScrollRect();
}

void NSAutoHideScrollbar::OnScrollChange(engine::Vector2) {
  if (!scrollbar_ || !scrollbar_->object().activeSelf()) return;
  lastChangeTime_ = engine::Time::time();
  ShowScrollRect();
}

void NSAutoHideScrollbar::HideScrollRect() {
  isHide = true;
  if (!scrollbar_) return;
  // A fade-in still running would pull the alpha the other way, so it is stopped first.
  TransformExtend::stopAllAction(&scrollbar_->transform());
  TransformExtend::runAction(&scrollbar_->transform(), std::make_shared<NSFadeAllTo>(0.f, 0.5f));
}

void NSAutoHideScrollbar::ShowScrollRect() {
  isHide = false;
  if (!scrollbar_) return;
  if (TransformExtend::numberOfRunningActions(&scrollbar_->transform()) > 0) return;
  TransformExtend::runAction(&scrollbar_->transform(), std::make_shared<NSFadeAllTo>(1.f, 0.3f));
}
