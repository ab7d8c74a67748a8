/*
 * Builds one row of the mail list, fills it from a mail and opens the reader on a tap. The
 * template makes the whole row a button and binds it; the list then calls loadData, which stores
 * the mail and copies its values into the texts. click passes that same stored mail on to the
 * reader.
 */
#include "lobby/mail/BoardMailItem.h"

#include <cstdio>

#include "app/GameManager.h"
#include "app/net/ReplyRecords.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSDateTime.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/mail/BoardMailItemConfirm.h"

ENGINE_REGISTER_COMPONENT(BoardMailItem);

namespace {

engine::TemplateRegistration rowTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardMailItem", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect("BoardMailItem", parent, {560, 76});
      auto* row = root->addComponent<BoardMailItem>();
      NSUIBuild::image(root, "Images/UI/panelDark");
      // The button sits on the row's root, so a tap anywhere on the row counts. The mark and the
      // texts above it are taken out of hit testing below so that they don't catch the tap
      // themselves.
      row->mailItemButton_ = root->addComponent<engine::Button>();
      engine::SceneObject* mark = NSUIBuild::rect("readAvatar_", &root->transform(), {40, 40}, {-245, 0});
      row->readAvatar_ = NSUIBuild::image(mark, "Images/UI/star");
      row->readAvatar_->setRaycastTarget(false);
      row->titleText_ = NSUIBuild::text(NSUIBuild::rect("titleText_", &root->transform(), {300, 36}, {-50, 16}), "", 24,
                                        engine::Color::white(), engine::TextAnchor::MiddleLeft);
      row->sendNameText_ = NSUIBuild::text(NSUIBuild::rect("sendNameText_", &root->transform(), {300, 30}, {-50, -18}),
                                           "", 20, engine::Color::white(), engine::TextAnchor::MiddleLeft);
      row->sendTimeText_ =
          NSUIBuild::text(NSUIBuild::rect("sendTimeText_", &root->transform(), {150, 30}, {190, 0}), "", 20);
      for (auto* t : {row->titleText_.get(), row->sendNameText_.get(), row->sendTimeText_.get()})
        t->setRaycastTarget(false);
      row->bindButtons();
      return root;
    });
}  // namespace

std::string BoardMailItem::dayText(const NSDateTime& time) {
  // The ten characters of a day with a four-digit year and the closing zero fit well into 16
  // bytes. Month 3 and day 7 are padded to 03 and 07, which keeps the column even.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", time.year(), time.month(), time.day());
  return buf;
}

void BoardMailItem::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardMailItem> self(this);
  if (auto* b = mailItemButton_.get())
    b->onClick.addListener([self] {
      if (self) self->click();
    });
}

void BoardMailItem::loadData(std::shared_ptr<Mail> mail) {
  mail_ = std::move(mail);
  // A null mail leaves the texts as they were, and click then opens nothing.
  if (!mail_) return;
  if (auto* t = titleText_.get()) t->setText(NSLocalize::localizeForUI(mail_->title));
  if (auto* t = sendNameText_.get()) t->setText(NSLocalize::localizeForUI(mail_->sendName));
  if (auto* t = sendTimeText_.get()) t->setText(dayText(mail_->sendTime));
  // The star marks a mail that has been read. The state is looked at here only, so a later change
  // shows once loadData runs again, as it does when the list is rebuilt.
  if (auto* mark = readAvatar_.get()) mark->object().setActive(mail_->state == MailState::Read);
}

void BoardMailItem::click() {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/hitButton");
  NSUICanvas* ui = gm->canvas();
  if (!ui || !mail_) return;
  // The reader shares ownership of the mail, so it stays valid even if the list is rebuilt and
  // this row destroyed while the reader is open.
  if (auto* reader = ui->showScale<BoardMailItemConfirm>()) reader->loadData(mail_);
}
