/*
 * Builds the settings board and keeps it in step with the game's data. The template lays out the
 * widgets and binds their clicks; start() then shows the sound state, fills the player card and
 * subscribes to the GameManager's change events, which onDestroy ends. A switch click changes
 * localSettingsData first and then runs applySettings, which redraws the switches and saves.
 * Further entries open other boards, and the card is refilled from playerData at each event.
 */
#include "lobby/settings/BoardSetting.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/Collection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/account/BoardSettingBindUserChoose.h"
#include "lobby/account/BoardSettingLoadAccountPlayer.h"
#include "lobby/badge/BoardBorderBadgeSelect.h"
#include "lobby/badge/BorderBadgePictures.h"
#include "lobby/boards/LobbyBoardBuild.h"
#include "lobby/name/BoardChangePlayerName.h"
#include "lobby/name/BoardEnterPlayerName.h"
#include "lobby/name/PlayerNameSubmit.h"
#include "lobby/platform/NSSDKManager.h"
#include "lobby/settings/BoardOpinion.h"
#include "lobby/settings/BoardSettingLanguage.h"

ENGINE_REGISTER_COMPONENT(BoardSetting);

namespace {

constexpr engine::Vector2 PanelSize{760.f, 520.f};

// Gives the board's ordinary buttons one size, 150 by 56; the border button is built directly
// because it has to match its picture.
engine::Button* button(const char* name, engine::Transform* p, engine::Vector2 at, const char* caption,
                       const char* sprite = "Images/UI/button") {
  return NSUIBuild::button(name, p, {150.f, 56.f}, at, sprite, caption, 22);
}

// The card along the top (border, badge, name and id), the two switch pairs, and two rows of entries.
const engine::TemplateRegistration settingTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSetting", [](engine::Transform* parent) {
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardSetting", parent, PanelSize, "设置");
      auto* b = f.root->addComponent<BoardSetting>();
      engine::Transform* p = f.panel;
      b->blackButton_ = f.black;
      b->closeButton_ = LobbyBoardBuild::closeButton(p, PanelSize);
      engine::SceneObject* card = NSUIBuild::rect("context_", p, {660.f, 130.f}, {0.f, 118.f});
      NSUIBuild::image(card, "Images/UI/panelDark");
      b->context_ = card;
      engine::Transform* c = &card->transform();
      b->borderImg_ = NSUIBuild::image(NSUIBuild::rect("borderImg_", c, {110.f, 110.f}, {-270.f, 0.f}), "");
      b->badgeImg_ = NSUIBuild::image(NSUIBuild::rect("badgeImg_", c, {70.f, 70.f}, {-160.f, 0.f}), "");
      b->playerNameText_ = NSUIBuild::text(NSUIBuild::rect("playerNameText_", c, {260.f, 44.f}, {10.f, 22.f}), "", 28,
                                           engine::Color::white(), engine::TextAnchor::MiddleLeft);
      b->playerIdText_ = NSUIBuild::text(NSUIBuild::rect("playerIdText_", c, {260.f, 36.f}, {10.f, -26.f}), "", 22,
                                         engine::Color::white(), engine::TextAnchor::MiddleLeft);
      b->changeUserNameButton_ = button("changeUserNameButton_", c, {240.f, 26.f}, "改名");
      // Lies exactly over borderImg_, with the same size and position, and is made fully
      // transparent on the next line, so that the border picture itself can be clicked.
      b->borderButton_ = NSUIBuild::button("borderButton_", c, {110.f, 110.f}, {-270.f, 0.f}, "", "");
      b->borderButton_->object().getComponent<engine::Image>()->setColor(engine::Color::clear());
      b->changeBorderButton_ = button("changeBorderButton_", c, {240.f, -34.f}, "头像框");
      LobbyBoardBuild::label("Music", p, "音乐", 26, {-300.f, 15.f}, {100.f, 44.f});
      b->musicOnButton_ = button("musicOnButton_", p, {-180.f, 15.f}, "", "Images/UI/toggleOn");
      // Shares its place with the on button; showSwitches leaves just one of the two visible, and
      // the sound pair works the same way.
      b->musicOffButton_ = button("musicOffButton_", p, {-180.f, 15.f}, "", "Images/UI/toggleOff");
      LobbyBoardBuild::label("Sound", p, "音效", 26, {20.f, 15.f}, {100.f, 44.f});
      b->soundEffectOnButton_ = button("soundEffectOnButton_", p, {140.f, 15.f}, "", "Images/UI/toggleOn");
      b->soundEffectOffButton_ = button("soundEffectOffButton_", p, {140.f, 15.f}, "", "Images/UI/toggleOff");
      // The entries stand in columns 170 apart and are 150 wide, which leaves gaps of 20; four of
      // them span 3 * 170 + 150 = 660, the width of the card.
      b->languageButton_ = button("languageButton_", p, {-255.f, -65.f}, "语言");
      b->bindUserButton = button("bindUserButton", p, {-85.f, -65.f}, "绑定账号");
      b->changeAccountButton_ = button("changeAccountButton_", p, {85.f, -65.f}, "切换角色");
      b->opinionButton_ = button("opinionButton_", p, {255.f, -65.f}, "反馈");
      b->helpButton_ = button("helpButton_", p, {-255.f, -135.f}, "帮助");
      b->addQQButton_ = button("addQQButton_", p, {-85.f, -135.f}, "加入QQ群");
      b->saveButton_ = button("saveButton_", p, {85.f, -135.f}, "保存");
      b->mailButton_ = button("mailButton_", p, {255.f, -135.f}, "邮件");
      b->loadServerDataButton_ = button("loadServerDataButton_", p, {0.f, -200.f}, "载入数据", "Images/UI/buttonGray");
      // Needs the handles filled above, since a later call from start() is turned away by bound_.
      b->bindButtons();
      return f.root;
    });

}  // namespace

void BoardSetting::bindButtons() {
  if (bound_) return;
  bound_ = true;
  using LobbyBoardBuild::bind;
  bind(closeButton_, this, &BoardSetting::closeClick);
  bind(blackButton_, this, &BoardSetting::closeClick);
  bind(musicOnButton_, this, &BoardSetting::musicOnClick);
  bind(musicOffButton_, this, &BoardSetting::musicOffClick);
  bind(soundEffectOnButton_, this, &BoardSetting::soundEffectOnClick);
  bind(soundEffectOffButton_, this, &BoardSetting::soundEffectOffClick);
  bind(languageButton_, this, &BoardSetting::languageClick);
  bind(saveButton_, this, &BoardSetting::saveClick);
  bind(bindUserButton, this, &BoardSetting::bindUserClick);
  bind(changeAccountButton_, this, &BoardSetting::changeAccountClick);
  bind(helpButton_, this, &BoardSetting::helpClick);
  bind(opinionButton_, this, &BoardSetting::opinionClick);
  bind(mailButton_, this, &BoardSetting::mailClick);
  bind(loadServerDataButton_, this, &BoardSetting::loadServerDataClick);
  bind(changeUserNameButton_, this, &BoardSetting::changeUserNameClick);
  bind(borderButton_, this, &BoardSetting::borderClick);
  bind(changeBorderButton_, this, &BoardSetting::borderClick);
  bind(addQQButton_, this, &BoardSetting::addQQClick);
}

void BoardSetting::start() {
  bindButtons();
  showSwitches();
  // Fills the card at once; the listener covers only changes that come later.
  onDataChanged();
  // The listener captures a handle instead of this, so a call that arrives after the board is gone
  // does nothing.
  engine::Handle<BoardSetting> self(this);
  listener_ = GameManager::current()->addEventListener([self] {
    if (self) self->onDataChanged();
  });
}

void BoardSetting::onDestroy() {
  // Zero means that start() has not subscribed. The IsAlive test keeps the teardown from calling
  // current() once the manager is gone, for example while the game shuts down.
  if (listener_ && GameManager::IsAlive()) GameManager::current()->removeEventListener(listener_);
}

void BoardSetting::showSwitches() {
  const auto& s = GameManager::current()->localSettingsData;
  // Missing settings count as on. With music On and effects Off, music is true and sound false, so
  // the music on button and the effects off button are shown.
  const bool music = !s || s->music == SoundState::On;
  const bool sound = !s || s->soundEffect == SoundState::On;
  RoundScreens::setShown(musicOnButton_.get(), music);
  RoundScreens::setShown(musicOffButton_.get(), !music);
  RoundScreens::setShown(soundEffectOnButton_.get(), sound);
  RoundScreens::setShown(soundEffectOffButton_.get(), !sound);
}

// Runs after the setting was changed, because showSwitches reads the same record; all four switch
// handlers end here, so each toggle is saved at once.
void BoardSetting::applySettings() {
  GameManager* gm = GameManager::current();
  showSwitches();
  gm->refreshLocalSettingData();
  gm->saveLocalSettingsData();
}

namespace {
// The member pointer picks the music or the effects field, so one function serves both pairs.
void setSound(SoundState LocalSettingsData::*which, SoundState state) {
  GameManager* gm = GameManager::current();
  // A first toggle without settings creates the record, whose other field keeps its default value.
  if (!gm->localSettingsData) gm->localSettingsData = std::make_shared<LocalSettingsData>();
  (*gm->localSettingsData).*which = state;
}

}  // namespace

// The on button is visible while the music setting is On, so clicking it means switching off; the
// four handlers are named after the button clicked, not the state that results.
void BoardSetting::musicOnClick() {
  setSound(&LocalSettingsData::music, SoundState::Off);
  applySettings();
}

void BoardSetting::musicOffClick() {
  setSound(&LocalSettingsData::music, SoundState::On);
  applySettings();
}

void BoardSetting::soundEffectOnClick() {
  setSound(&LocalSettingsData::soundEffect, SoundState::Off);
  applySettings();
}

void BoardSetting::soundEffectOffClick() {
  setSound(&LocalSettingsData::soundEffect, SoundState::On);
  applySettings();
}

void BoardSetting::closeClick() { AccountBoards::close(this); }

// Has no switch change to store, since applySettings already saved each one.
void BoardSetting::saveClick() { AccountBoards::tap(); }

void BoardSetting::languageClick() {
  AccountBoards::tap();
  AccountBoards::openScaled<BoardSettingLanguage>();
}

void BoardSetting::opinionClick() {
  AccountBoards::tap();
  AccountBoards::openScaled<BoardOpinion>();
}

void BoardSetting::addQQClick() {
  AccountBoards::tap();
  // The group number is downloaded with the open states; before they came there is none to join.
  const auto& open = GameManager::current()->openState;
  if (!open) return;
  if (NSSDKManager* sdk = NSSDKManager::current()) sdk->addQQGroup(open->qqGroup);
}

void BoardSetting::changeAccountClick() {
  AccountBoards::tap();
  AccountBoards::openScaled<BoardSettingLoadAccountPlayer>();
}

void BoardSetting::bindUserClick() {
  AccountBoards::tap();
  AccountBoards::openScaled<BoardSettingBindUserChoose>();
}

void BoardSetting::borderClick() {
  AccountBoards::tap();
  AccountBoards::openScaled<BoardBorderBadgeSelect>();
}

void BoardSetting::helpClick() {
  AccountBoards::tap();
  GameManager::current()->showBoard("BoardHelp");
}

void BoardSetting::changeUserNameClick() {
  AccountBoards::tap();
  const auto& p = GameManager::current()->playerData;
  // Without player data the change board opens as well; only a loaded record with isNewPlayer
  // equal to 0 leads to BoardEnterPlayerName.
  if (!p || p->isNewPlayer != 0)
    AccountBoards::openScaled<BoardChangePlayerName>();
  else
    AccountBoards::openScaled<BoardEnterPlayerName>();
}

// Serves both the first fill and each change event, and rereads everything since the event carries
// no data.
void BoardSetting::onDataChanged() {
  if (!GameManager::IsAlive()) return;
  const auto& p = GameManager::current()->playerData;
  // The name is written even when no player data is there; the id and the pictures need the record
  // and keep their present content without it.
  if (engine::Text* t = playerNameText_.get()) t->setText(PlayerNameSubmit::shownName());
  if (!p) return;
  if (engine::Text* t = playerIdText_.get()) t->setText(std::to_string(p->id()));
  BorderBadgePictures::show<Border>(borderImg_.get(), p->borderId);
  BorderBadgePictures::show<Badge>(badgeImg_.get(), p->badgeId);
}
