/*
 * Shows one mail with its text and accessories and reports to the server what the player did with
 * it. loadData chooses between two layouts: OK alone for a mail without accessories, or the
 * confirm button above a row of icons. OK, the close button and the dark area lead to OnClose,
 * which may first mark the mail as read; the confirm button leads to OnConfirm, which collects the
 * accessories. Both are coroutines that wait for the reply, copy it into memory and then destroy
 * the board, and each has its own flag against repeated taps.
 */
#include "lobby/mail/BoardMailItemConfirm.h"

#include <vector>

#include "app/GameManager.h"
#include "app/net/MailRoutes.h"
#include "app/net/ReplyRecords.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/mail/BoardMailItemConfirmAccessory.h"

ENGINE_REGISTER_COMPONENT(BoardMailItemConfirm);

namespace {
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

engine::TemplateRegistration readerTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardMailItemConfirm", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardMailItemConfirm", parent);
      auto* board = root->addComponent<BoardMailItemConfirm>();
      engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton_ = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {600, 460});
      NSUIBuild::image(panel, "Images/UI/panel");
      // The title bar sits on the top frame and the buttons clear of the bottom one, as on the other boards.
      engine::SceneObject* head = NSUIBuild::rect("Head", &panel->transform(), {420, 64}, {0, 215});
      NSUIBuild::image(head, "Images/UI/panelTitle");
      board->titleText_ = NSUIBuild::text(NSUIBuild::fill("titleText_", &head->transform()), "", 28);
      board->sendContextText_ =
          NSUIBuild::text(NSUIBuild::rect("sendContextText_", &panel->transform(), {520, 170}, {0, 60}), "", 22, Ink,
                          engine::TextAnchor::UpperLeft);
      engine::SceneObject* area = NSUIBuild::rect("noAccessory_", &panel->transform(), {520, 110}, {0, -80});
      NSUIBuild::image(area, "Images/UI/panelDark");
      // Despite its name, this area is shown when the mail does have accessories and hidden when
      // it has none.
      board->noAccessory_ = area;
      board->accessoryContentTrans_ =
          &NSUIBuild::rect("accessoryContentTrans_", &area->transform(), {500, 100})->transform();
      board->confirmButton_ = NSUIBuild::button("confirmButton_", &panel->transform(), {200, 56}, {0, -172},
                                                "Images/UI/buttonGreen", "领取");
      board->okButton_ =
          NSUIBuild::button("okButton_", &panel->transform(), {200, 56}, {0, -172}, "Images/UI/buttonYellow", "确定");
      // OK and the confirm button occupy the same place, so one of them must be hidden; loadData
      // decides which.
      board->okButton_->object().setActive(false);
      engine::SceneObject* close = NSUIBuild::rect("closeButton_", &panel->transform(), {56, 56}, {280, 215});
      NSUIBuild::image(close, "Images/UI/close");
      board->closeButton_ = close->addComponent<engine::Button>();
      board->bindButtons();
      return root;
    });

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // cannot loop forever.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// Empty pieces are kept, and the result has one piece more than there are separators: "a%5%" gives
// "a", "5" and "", and an empty text gives one empty piece.
std::vector<std::string> splitAt(const std::string& text, char c) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at = text.find(c); at != std::string::npos; at = text.find(c, from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

void setShown(engine::SceneObject* o, bool shown) {
  if (o) o->setActive(shown);
}
}  // namespace

std::string BoardMailItemConfirm::contentText(const std::string& content) {
  std::string text = content;
  if (text.size() > MaxShownBytes) {
    // A cut inside a UTF-8 character would leave broken bytes, so it moves back over continuation
    // bytes (10xxxxxx) to the character's first byte. If the limit falls on the third byte of a
    // three-byte character, the cut moves back by two and the whole character is dropped.
    std::size_t cut = MaxShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    text += CutMark;
  }
  replaceAll(text, "@", "\n");
  if (text.find(RankNotice) == std::string::npos) return text;
  const std::vector<std::string> pieces = splitAt(text, '%');
  // A rank notice must split into exactly three pieces: the text holding the RankNotice key, the
  // value, and a tail that is not shown. With "12" as the middle piece, {0} in the localized
  // sentence becomes 12, and the sentence then replaces the key in the first piece. Any other
  // count shows the text unchanged apart from its line breaks.
  if (pieces.size() != 3) return text;
  std::string sentence = NSLocalize::localizeForCode(RankNotice);
  replaceAll(sentence, "{0}", pieces[1]);
  std::string shown = pieces[0];
  replaceAll(shown, RankNotice, sentence);
  return shown;
}

void BoardMailItemConfirm::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardMailItemConfirm> self(this);
  for (auto* b : {closeButton_.get(), blackButton_.get(), okButton_.get()}) {
    if (!b) continue;
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
  }
  if (auto* b = confirmButton_.get())
    b->onClick.addListener([self] {
      if (self) self->confirmClick();
    });
}

void BoardMailItemConfirm::loadData(std::shared_ptr<Mail> mail) {
  mail_ = std::move(mail);
  // Fresh data clears both flags, so closing and confirming work again for the new mail.
  isOK = false;
  isOK2 = false;
  if (!mail_) return;
  if (auto* t = titleText_.get()) t->setText(mail_->title);
  if (auto* t = sendContextText_.get()) t->setText(contentText(mail_->content));
  std::vector<std::shared_ptr<Accessory>> accessories;
  // Null entries are dropped first, so they take no place in the row and count for nothing in its
  // centring.
  for (const auto& a : mail_->accessory)
    if (a) accessories.push_back(a);
  if (accessories.empty()) {
    setShown(okButton_ ? &okButton_->object() : nullptr, true);
    setShown(confirmButton_ ? &confirmButton_->object() : nullptr, false);
    setShown(noAccessory_.get(), false);
    return;
  }
  setShown(confirmButton_ ? &confirmButton_->object() : nullptr, true);
  setShown(noAccessory_.get(), true);
  NSUICanvas* ui = GameManager::current()->canvas();
  engine::Transform* content = accessoryContentTrans_;
  if (!ui || !content) return;
  const float step = BoardMailItemConfirmAccessory::Width + 10.f;
  // Centres the row on x 0: three icons stand at -step, 0 and +step, two at -step / 2 and +step /
  // 2. The early return above guarantees at least one accessory, so the unsigned size() - 1 cannot
  // wrap.
  const float left = -step * static_cast<float>(accessories.size() - 1) / 2.f;
  for (size_t i = 0; i < accessories.size(); ++i) {
    auto* icon = ui->show<BoardMailItemConfirmAccessory>(content);
    if (!icon) continue;
    icon->transform().setLocalPosition({left + step * static_cast<float>(i), 0.f, 0.f});
    icon->loadData(accessories[i]);
  }
}

void BoardMailItemConfirm::closeClick() { startTask(OnClose()); }

void BoardMailItemConfirm::confirmClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  startTask(OnConfirm());
}

engine::Task BoardMailItemConfirm::OnClose() {
  // Stops a second tap from sending another request while the first is still waiting.
  if (isOK) co_return;
  isOK = true;
  // A new mail with no accessories counts as read once it is closed, and the server is told before
  // the board goes. In other cases the board closes without a request.
  if (mail_ && mail_->accessory.empty() && mail_->state == MailState::New) {
    auto record = std::make_shared<RefreshFlagPlayerMailWrapper>();
    record->mailId = mail_->id();
    co_await record->sync();
    if (record->hasServerError()) {
      // After a failed request the board stays open, and clearing the flag lets the player try
      // again.
      isOK = false;
      co_return;
    }
    record->syncToMemory();
  }
  // The sound waits until here, so it is heard when the board really closes and not on a failed
  // attempt.
  GameManager::current()->playSoundEffect("Audio/tap_button");
  engine::SceneObject::destroy(&object());
}

engine::Task BoardMailItemConfirm::OnConfirm() {
  if (!mail_ || isOK2) co_return;
  isOK2 = true;
  auto record = std::make_shared<GetMailAccessoryWrapper>();
  record->mailId = mail_->id();
  co_await record->sync();
  // The error check comes before syncToMemory, so a failed reply neither changes the data in
  // memory nor closes the board.
  if (record->hasServerError()) co_return;
  record->syncToMemory();
  engine::SceneObject::destroy(&object());
}
