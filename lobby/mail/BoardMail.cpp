/*
 * Shows the player's mails as a scrolling list and keeps it in step with the game's data. start
 * launches the fetch and registers a listener with GameManager; both the finished fetch and a data
 * change read the sorted mails from playerData and hand them to reload, which rebuilds the rows
 * from scratch. onDestroy takes the listener off again.
 */
#include "lobby/mail/BoardMail.h"

#include "app/GameManager.h"
#include "app/net/MailRoutes.h"
#include "app/net/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "framework/ui/NSUIScrollList.h"
#include "lobby/mail/BoardMailItem.h"

ENGINE_REGISTER_COMPONENT(BoardMail);

namespace {
engine::TemplateRegistration mailTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardMail", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardMail", parent);
      auto* board = root->addComponent<BoardMail>();
      engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton_ = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {640, 520});
      NSUIBuild::image(panel, "Images/UI/panel");
      // The title bar stands across the top frame.
      engine::SceneObject* head = NSUIBuild::rect("Head", &panel->transform(), {380, 64}, {0, 235});
      NSUIBuild::image(head, "Images/UI/panelTitle");
      NSUIBuild::text(NSUIBuild::fill("title", &head->transform()), "邮件", 30);
      // The rows stack from the top of a masked view and scroll when there are more than it shows.
      NSUIScrollList::Parts list = NSUIScrollList::vertical(
          &panel->transform(), {BoardMail::RowWidth + 2.f * NSUIScrollList::BarWidth + 4.f, BoardMail::ContentHeight},
          {0, -20}, BoardMail::RowWidth, "contentTrans_");
      // The view is 420 high and a row takes 84, so five rows fit before the list has to scroll.
      board->contentTrans_ = &list.content->transform();
      engine::SceneObject* close = NSUIBuild::rect("closeButton_", &panel->transform(), {56, 56}, {295, 235});
      NSUIBuild::image(close, "Images/UI/close");
      board->closeButton_ = close->addComponent<engine::Button>();
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardMail::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardMail> self(this);
  // A tap on the dark area around the panel closes the board just like the close button.
  for (auto* b : {closeButton_.get(), blackButton_.get()}) {
    if (!b) continue;
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
  }
}

void BoardMail::start() {
  // The template has already bound the buttons, and the bound_ flag makes this call harmless; it
  // serves a board that was set up without the template.
  bindButtons();
  startTask(loadMails());
  engine::Handle<BoardMail> self(this);
  listenerId_ = GameManager::current()->addEventListener([self] {
    if (self) self->onDataChanged();
  });
}

void BoardMail::onDestroy() {
  // A negative id means that no listener is registered. IsAlive is asked first because GameManager
  // may already be gone when the application shuts down.
  if (listenerId_ >= 0 && GameManager::IsAlive()) GameManager::current()->removeEventListener(listenerId_);
  listenerId_ = -1;
}

void BoardMail::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUIExtend::CCClose(&transform());
}

engine::Task BoardMail::loadMails() {
  // A call made while a fetch is still under way returns here instead of sending a second request.
  if (isExe) co_return;
  isExe = true;
  auto record = std::make_shared<MailWrapper>();
  co_await record->sync();
  if (record->hasServerError()) co_return;
  // The reply goes into memory first, because the list below is read from playerData and not from
  // the record.
  record->syncToMemory();
  GameManager* gm = GameManager::current();
  if (gm->playerData) {
    const auto sorted = gm->playerData->getSortedMails();
    reload(&sorted);
  }
  isExe = false;
}

void BoardMail::onDataChanged() {
  GameManager* gm = GameManager::current();
  if (!gm->playerData) return;
  const auto sorted = gm->playerData->getSortedMails();
  // With no mails left there is nothing to point at, so the red point flag is cleared; a filled
  // list leaves the flag as it is.
  if (sorted.empty()) gm->redPointMail = false;
  reload(&sorted);
}

void BoardMail::reload(const std::vector<std::shared_ptr<Mail>>* mails) {
  // Null leaves the present rows alone, whereas an empty vector goes on and clears the list.
  if (!mails) return;
  engine::Transform* content = contentTrans_;
  if (!content) return;
  for (engine::Transform* row : content->children()) engine::SceneObject::destroyImmediate(&row->object());
  NSUICanvas* ui = GameManager::current()->canvas();
  if (!ui) return;
  int n = 0;
  for (const auto& mail : *mails) {
    BoardMailItem* row = ui->show<BoardMailItem>(content);
    if (!row) continue;
    // n counts rows really made, so a row that fails to open leaves no gap: if the second of three
    // fails, the others get places 0 and 1 and the row count is 2.
    NSUIScrollList::placeRow(row->transform(), n++, RowHeight);
    row->loadData(mail);
  }
  NSUIScrollList::setRowCount(&content->object(), n, RowHeight);
}
