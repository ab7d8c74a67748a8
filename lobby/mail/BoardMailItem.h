#pragma once
// One row of the mailbox: title, sender, send day and the read mark; a tap
// opens the reader with the row's mail.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Mail;
class NSDateTime;

class BoardMailItem : public NSMaskBehaviour {
 public:
  engine::Handle<engine::Image> readAvatar_;
  engine::Handle<engine::Text> titleText_, sendNameText_, sendTimeText_;
  engine::Handle<engine::Button> mailItemButton_;
  std::shared_ptr<Mail> mail_;

  // "yyyy-MM-dd".
  static std::string dayText(const NSDateTime& time);

  void bindButtons();
  void loadData(std::shared_ptr<Mail> mail);
  void click();

 private:
  bool bound_ = false;
};
