/*
 * Draws the player's name, border and badge on one small card and keeps them in step with the
 * player data. The template puts a picture and a character holder on the same spot, and
 * onDataChanged decides which of the two is seen. start fills the card and then listens; each
 * notice runs onDataChanged again, which throws the old character away and creates a new one if
 * the badge calls for it. pet remembers that character so that infoClick can reach it.
 */
#include "lobby/badge/BoardBorderBadge.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/Collection.h"
#include "board/pets/Pet.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/badge/BorderBadgePictures.h"
#include "lobby/boards/LobbyBoardBuild.h"
#include "lobby/name/PlayerNameSubmit.h"

ENGINE_REGISTER_COMPONENT(BoardBorderBadge);

namespace {

// The border with the name inside, the badge on its left (a picture, or the holder of a character),
// and the whole card as the info button.
const engine::TemplateRegistration cardTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardBorderBadge", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect("BoardBorderBadge", parent, {200.f, 70.f});
      auto* card = root->addComponent<BoardBorderBadge>();
      engine::Transform* t = &root->transform();
      NSUIBuild::image(root, "", engine::Color::clear());  // takes the taps of the whole card
      card->infoButton_ = root->addComponent<engine::Button>();
      card->borderImg_ = NSUIBuild::image(NSUIBuild::rect("borderImg_", t, {150.f, 56.f}, {20.f, 0.f}), "");
      card->borderImg_->setRaycastTarget(false);
      // Every border is light inside: the name is dark on it.
      card->nameText_ = NSUIBuild::text(NSUIBuild::rect("nameText_", t, {130.f, 40.f}, {20.f, 0.f}), "", 20,
                                        engine::Color::bytes(70, 52, 30));
      // Has the same size and position as badgeAni_ below, so only one of the two should be shown
      // at a time.
      card->badgeImg_ = NSUIBuild::image(NSUIBuild::rect("badgeImg_", t, {56.f, 56.f}, {-72.f, 0.f}), "");
      card->badgeImg_->setRaycastTarget(false);
      card->badgeAni_ = NSUIBuild::rect("badgeAni_", t, {56.f, 56.f}, {-72.f, 0.f});
      card->bindButtons();
      return root;
    });

// What Pet::tappedByplayer does on the board: the idle count starts again and the character
// returns to its idle animation.
void tappedByplayer(Pet& pet) {
  pet.timeIndexer = 0;
  pet.changeState(MCRoleState::Idle);
}

template <class Role>
Role* roleFromLayout(engine::Transform* holder) {
  const std::string layout = std::string(NSUICanvas::BoardFolder) + NSUICanvas::typeNameOf<Role>();
  NSUICanvas* ui = RoundScreens::canvas();
  // The layout is looked up before show, so a missing one yields null and the caller can fall back
  // to a picture.
  if (!ui || !holder || !engine::Templates::shared().has(layout)) return nullptr;
  return ui->show<Role>(holder);
}

void placeRole(Pet& pet) {
  engine::Transform& t = pet.transform();
  // The offset is added to the place the layout gave the role, while the scale replaces the
  // layout's: a role at (10, 0) ends at (35, 25) with scale 0.7. A second call on the same role
  // would shift it again.
  const engine::Vector3 at = t.localPosition();
  t.setLocalPosition({at.x + BoardBorderBadge::RoleOffset, at.y + BoardBorderBadge::RoleOffset, at.z});
  t.setLocalScale({BoardBorderBadge::RoleScale, BoardBorderBadge::RoleScale, BoardBorderBadge::RoleScale});
}

}  // namespace

void BoardBorderBadge::bindButtons() {
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(infoButton_, this, &BoardBorderBadge::infoClick);
}

void BoardBorderBadge::start() {
  bindButtons();
  // Fills the card at once, as the listener reports only later changes.
  onDataChanged();
  engine::Handle<BoardBorderBadge> self(this);
  listener_ = GameManager::current()->addEventListener([self] {
    if (self) self->onDataChanged();
  });
}

void BoardBorderBadge::onDestroy() {
  if (listener_ && GameManager::IsAlive()) GameManager::current()->removeEventListener(listener_);
}

Pet* BoardBorderBadge::createRole(int badgeId) {
  engine::SceneObject* holder = badgeAni_.get();
  if (!holder) return nullptr;
  if (badgeId == 1) {
    RoleMale* male = roleFromLayout<RoleMale>(&holder->transform());
    if (!male) return nullptr;
    // RoleMale is placed before initData, RoleFemale after it; keep each order when changing this
    // method.
    placeRole(*male);
    male->initData();
    return male;
  }
  RoleFemale* female = roleFromLayout<RoleFemale>(&holder->transform());
  if (!female) return nullptr;
  female->initData();
  placeRole(*female);
  return female;
}

void BoardBorderBadge::onDataChanged() {
  if (!GameManager::IsAlive()) return;
  // Set before the player data is tested, so the name is refreshed even while there is none.
  if (engine::Text* t = nameText_.get()) t->setText(PlayerNameSubmit::shownName());
  const auto& p = GameManager::current()->playerData;
  if (!p) return;
  BorderBadgePictures::show<Border>(borderImg_.get(), p->borderId);
  // The old children go first, or each data change would add another character. pet is cleared
  // next, so that a tap cannot reach the removed one.
  if (engine::SceneObject* holder = badgeAni_.get()) NSUIExtend::CCRemoveAllChildren(&holder->transform());
  pet = nullptr;
  // Other badge ids skip the character and go straight to the picture below.
  Pet* role = p->badgeId == 1 || p->badgeId == 2 ? createRole(p->badgeId) : nullptr;
  if (role) {
    pet = role;
    RoundScreens::setShown(badgeImg_.get(), false);
    RoundScreens::setShown(badgeAni_.get(), true);
    return;
  }
  // A picture badge, and badges 1 and 2 while the board game offers no character layout.
  RoundScreens::setShown(badgeAni_.get(), false);
  RoundScreens::setShown(badgeImg_.get(), true);
  BorderBadgePictures::show<Badge>(badgeImg_.get(), p->badgeId);
}

void BoardBorderBadge::infoClick() {
  // pet is null while a picture badge is shown, and the tap then does nothing.
  if (Pet* p = pet.get()) tappedByplayer(*p);
}
