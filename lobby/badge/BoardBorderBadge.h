#pragma once
// The player's card on the adventure map's current node: the name inside the
// chosen border and the chosen badge beside it. Badges 1 and 2 are the board
// game's two characters, shown small and alive; a tap on the card wakes the
// character. The card follows every data change while it exists.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class Pet;

class BoardBorderBadge : public engine::Component {
 public:
  // Where a character badge stands and how big, against its layout.
  static constexpr float RoleOffset = 25.f;
  static constexpr float RoleScale = 0.7f;

  engine::Handle<engine::Image> borderImg_;
  engine::Handle<engine::SceneObject> badgeAni_;
  engine::Handle<engine::Image> badgeImg_;
  engine::Handle<engine::Text> nameText_;
  engine::Handle<engine::Button> infoButton_;
  engine::Handle<Pet> pet;

  void onDataChanged();
  void infoClick();
  void bindButtons();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  // The character of badge 1 (RoleMale) or 2 (RoleFemale) under badgeAni_, set up in the
  // order each role needs; null when the board game offers no layout for it.
  Pet* createRole(int badgeId);
  int listener_ = 0;
  bool bound_ = false;
};
