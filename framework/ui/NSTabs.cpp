/*
 * Binds each tab's button to a shared click handler and moves the selected look from one tab to
 * another. The awake method collects the tabs, takes the last one as selected and finds the effect
 * object through it. From then on lastSelectedBtn_ carries the state between clicks: it tells
 * OnTabClick which tab to restyle as unselected.
 */
#include "framework/ui/NSTabs.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(NSTabs);
ENGINE_REGISTER_COMPONENT(NSTabButton);

void NSTabs::awake() {
  tabButtons_.clear();
  // The listener holds handles, not raw pointers, and tests both on a click, so a click after the
  // bar or the tab is gone does nothing.
  engine::Handle<NSTabs> self(this);
  for (NSTabButton* tab : object().getComponentsInChildren<NSTabButton>(false)) {
    tab->button = tab->object().getComponent<engine::Button>();
    tabButtons_.emplace_back(tab);
    engine::Handle<NSTabButton> t(tab);
    if (tab->button)
      tab->button->onClick.addListener([self, t] {
        if (self && t) self->OnTabClick(t.get());
      });
  }
  if (!tabButtons_.empty()) {
    lastSelectedBtn_ = tabButtons_.back();
    // The effect that travels is the parent object of the particle system found on the last tab;
    // without one fx_ is left as it was and clicks skip that step.
    if (auto* ps = NSUIExtend::GetAnyComponent<engine::ParticleSystem>(lastSelectedBtn_.get()))
      if (engine::Transform* p = ps->transform().parent()) fx_ = &p->object();
  }
}

namespace {
// Each part is optional: a tab without a rect transform, image or text skips that part.
void style(NSTabButton* tab, engine::Vector2 size, const std::shared_ptr<engine::Sprite>& sprite, engine::Color color) {
  if (auto* rt = engine::RectTransform::of(tab->object())) rt->setSizeDelta(size);
  if (auto* img = tab->object().getComponent<engine::Image>()) img->setSprite(sprite);
  if (auto* text = tab->object().getComponentInChildren<engine::Text>(false)) text->setColor(color);
}
}  // namespace

void NSTabs::OnTabClick(NSTabButton* tabBtn) {
  if (!tabBtn) return;
  NSAppServices::current().playSoundEffect("Audio/tap_button");
  // The old tab is restyled before the new one, so a click on the tab already selected still ends
  // with the selected look.
  if (lastSelectedBtn_) style(lastSelectedBtn_.get(), unselectedSize, unselectedImg, unselectedColor);
  style(tabBtn, selectedSize, selectedImg, selectedColor);
  if (fx_) fx_->transform().setParent(&tabBtn->transform(), false);
  if (listTrans_) listTrans_->transform().setAsLastSibling();
  // The order matters: the content goes last first, then the tab, which puts the tab in front when
  // both share a parent.
  tabBtn->transform().setAsLastSibling();
  lastSelectedBtn_ = tabBtn;
}
