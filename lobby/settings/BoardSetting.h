#pragma once
// The lobby's settings board: the player card (name, id, border and badge),
// the music and sound switches, and the entries to the account, name, border
// and badge, language, feedback and help boards and to the player group.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class BoardSetting : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, musicOnButton_, musicOffButton_, soundEffectOnButton_,
      soundEffectOffButton_, languageButton_;
  engine::Handle<engine::SceneObject> context_;
  engine::Handle<engine::Button> saveButton_, bindUserButton, changeAccountButton_, helpButton_, opinionButton_,
      mailButton_, loadServerDataButton_, changeUserNameButton_;
  engine::Handle<engine::Image> borderImg_, badgeImg_;
  engine::Handle<engine::Text> playerNameText_, playerIdText_;
  engine::Handle<engine::Button> borderButton_, changeBorderButton_, addQQButton_;

  void closeClick();
  void musicOnClick();
  void musicOffClick();
  void soundEffectOnClick();
  void soundEffectOffClick();
  void saveClick();
  void languageClick();
  void opinionClick();
  // The player group of the downloaded open states; nothing without them.
  void addQQClick();
  void mailClick() {}
  void changeAccountClick();
  void bindUserClick();
  void borderClick();
  void helpClick();
  // The free first name while the player is not new, else the paid change.
  void changeUserNameClick();
  void loadServerDataClick() {}
  void onDataChanged();
  void bindButtons();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void showSwitches();
  void applySettings();
  int listener_ = 0;
  bool bound_ = false;
};
