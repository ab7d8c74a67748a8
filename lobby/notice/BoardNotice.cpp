/*
 * Builds the notice board's template and fills it in once the board starts. The template lambda
 * creates the parts, stores handles to the ones used later and calls bindButtons last, because
 * that method reads the button handles. start then puts the loaded notice's name and memo in place
 * of the built-in title and the empty memo. Both buttons lead to closeClick, which plays the tap
 * sound and closes the board through its own transform.
 */
#include "lobby/notice/BoardNotice.h"

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(BoardNotice);

namespace {
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

engine::TemplateRegistration noticeTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardNotice", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardNotice", parent);
      auto* board = root->addComponent<BoardNotice>();
      // The dark backdrop is a button of its own: a tap beside the panel closes the board too.
      engine::SceneObject* black = NSUIBuild::fill("blackButton", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton_ = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {600, 400});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::SceneObject* head = NSUIBuild::rect("Head", &panel->transform(), {380, 64}, {0, 200});
      NSUIBuild::image(head, "Images/UI/panelTitle");
      board->title_ = NSUIBuild::text(NSUIBuild::fill("title", &head->transform()), "公告", 30);
      board->memo_ = NSUIBuild::text(NSUIBuild::rect("memo", &panel->transform(), {520, 250}, {0, 0}), "", 24, Ink,
                                     engine::TextAnchor::UpperLeft);
      engine::SceneObject* close = NSUIBuild::rect("closeButton", &panel->transform(), {56, 56}, {275, 175});
      NSUIBuild::image(close, "Images/UI/close");
      board->closeButton_ = close->addComponent<engine::Button>();
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardNotice::bindButtons() {
  // A repeated call adds no second listener, so one tap runs closeClick once.
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardNotice> self(this);
  for (auto* b : {closeButton_.get(), blackButton_.get()}) {
    // A button that is not set is skipped and the other is still bound; since bound_ is already
    // true, a later call does not make up for it.
    if (!b) continue;
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
  }
}

void BoardNotice::start() {
  const auto& notice = GameManager::current()->notice;
  // Without a notice the board keeps the title and empty memo from the template.
  if (!notice) return;
  if (auto* t = title_.get()) t->setText(notice->name());
  if (auto* t = memo_.get()) t->setText(notice->memo());
}

void BoardNotice::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUIExtend::CCClose(&transform());
}
