#pragma once
// The mail reader: title, text and attachments of one mail. Closing marks an
// unread mail without attachments read on the server; claiming takes the
// attachments, removes the mail and lets each attachment icon fly its reward.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class Mail;

class BoardMailItemConfirm : public NSMaskBehaviour {
 public:
  engine::Handle<engine::Button> confirmButton_, okButton_, closeButton_, blackButton_;
  engine::Transform* accessoryContentTrans_ = nullptr;  // a child of the board
  engine::Handle<engine::Text> titleText_, sendContextText_;
  engine::Handle<engine::SceneObject> noAccessory_;
  std::shared_ptr<Mail> mail_;
  bool isOK = false;
  bool isOK2 = false;

  // The sentence of a rank notice, also its localisation key.
  static constexpr const char* RankNotice = "恭喜您获得了第{0}名";

  // The text shown for a mail's content: "@" as line breaks; a rank notice split at '%' into
  // exactly three pieces shows its first piece with the localised sentence, the rank (the middle
  // piece) put in for "{0}". Plain text replacement: the server's text is never a format.
  static std::string contentText(const std::string& content);
  // At most this much of a mail's content is shown (bytes of UTF-8); a longer one is cut at a
  // character's start and ends in CutMark, so laying it out stays within a few MiB.
  static constexpr std::size_t MaxShownBytes = 64 * 1024;
  static constexpr const char* CutMark = "…";

  void bindButtons();
  void loadData(std::shared_ptr<Mail> mail);
  void closeClick();
  void confirmClick();
  engine::Task OnClose();
  engine::Task OnConfirm();

 private:
  bool bound_ = false;
};
