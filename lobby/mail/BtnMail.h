#pragma once
// The lobby's mail button: opens the mailbox and carries a red dot while an
// unread mail waits on the server (GameManager::redPointMail).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class BtnMail : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> redPoint_;

  void btnClick();

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
};
