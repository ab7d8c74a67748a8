#pragma once
// The mailbox: fetches the player's mails, lists them newest-unread first, and
// redraws the list on every data change the mail requests make.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class Mail;

class BoardMail : public NSMaskBehaviour {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Transform* contentTrans_ = nullptr;  // the content of the board's scrolling list
  bool isExe = false;

  static constexpr float RowHeight = 84.f;
  static constexpr float RowWidth = 560.f;
  // Height of the list's view.
  static constexpr float ContentHeight = 420.f;

  void bindButtons();
  void closeClick();
  engine::Task loadMails();
  void onDataChanged();
  // One row per mail under contentTrans_, in array order; nothing for an absent array.
  void reload(const std::vector<std::shared_ptr<Mail>>* mails);

 protected:
  void start() override;
  void onDestroy() override;

 private:
  bool bound_ = false;
  int listenerId_ = -1;
};
