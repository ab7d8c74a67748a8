#pragma once
// The other players of the platform game-service account, one row each; the
// player's own row is left out and a row's button does nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class AccountPlayer;

class BoardSettingLoadAccountPlayer : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_;

  void closeClick();
  engine::Task loadAccountPlayers();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};

class BoardSettingLoadAccountPlayerItem : public engine::Component {
 public:
  engine::Handle<engine::Text> nameTxt_, roundTxt_, starsTxt_, diamondTxt_;
  engine::Handle<engine::Button> buyItemButton_;
  std::shared_ptr<AccountPlayer> accountPlayer_;

  void LoadData(std::shared_ptr<AccountPlayer> accountPlayer);
  void buyItemClick() {}
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool bound_ = false;
};
