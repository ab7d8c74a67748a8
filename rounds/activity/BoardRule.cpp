/*
 * Shows an activity's rule text on a shared shell layout. The template leaves title and body
 * empty; the opener fetches a record with row() and passes it to LoadData(), which copies the
 * strings into the text fields and keeps no reference to the record. Both the close button and the
 * backdrop lead to closeClick().
 */
#include "rounds/activity/BoardRule.h"

#include <exception>

#include "app/records/TextRecords.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardRule);

namespace {

const engine::TemplateRegistration ruleTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardRule", [](engine::Transform* parent) {
      ActivityLayouts::Shell s = ActivityLayouts::shell("BoardRule", parent, {560.f, 380.f}, "");
      engine::Transform* p = &s.panel->transform();
      engine::Text* memo = ActivityLayouts::line("MemoTxt", p, "", 24, {0.f, -10.f}, {480.f, 260.f});
      auto* rule = s.root->addComponent<BoardRule>();
      rule->nameTxt_ = s.title;
      rule->memoTxt_ = memo;
      rule->blackButton_ = s.black;
      rule->closeButton_ = ActivityLayouts::closeButton(p, {255.f, 190.f});
      // Needs both button handles set first, as bound_ blocks a second binding.
      rule->bindButtons();
      return s.root;
    });

}  // namespace

std::shared_ptr<RuleMemo> BoardRule::row(int id) {
  try {
    // A failed lookup throws; turning that into null lets callers pass the result straight to
    // LoadData(), which then leaves the board blank.
    return NSEntityFactory::create<RuleMemo>(id);
  } catch (const std::exception& e) {
    engine::Log::error("BoardRule::row: no rule row {}: {}", id, e.what());
    return nullptr;
  }
}

void BoardRule::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardRule> self(this);
  // Either button may be missing from a layout; the null check skips it and still binds the other.
  for (engine::Button* b : {closeButton_.get(), blackButton_.get()})
    if (b)
      b->onClick.addListener([self] {
        if (self) self->closeClick();
      });
}

void BoardRule::LoadData(std::shared_ptr<RuleMemo> r) {
  if (!r) return;
  if (auto* t = nameTxt_.get()) t->setText(r->name());
  if (auto* t = memoTxt_.get()) t->setText(r->memo());
}

void BoardRule::closeClick() {
  RoundScreens::tapSound();
  NSUIExtend::CCClose(&transform());
}
