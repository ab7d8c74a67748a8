// The settings, language and feedback boards: the card and its refresh, the
// sound switches and their stored record, the tap sound of each entry, the
// name board chosen by the player record, the player group only with open
// states, the language choice (the same one only closes; another is stored
// with its font and leads to the logon scene), and one feedback per opening.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/NativeBridge.h"
#include "engine/resources/Assets.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "lobby/name/BoardChangePlayerName.h"
#include "lobby/name/BoardEnterPlayerName.h"
#include "lobby/settings/BoardOpinion.h"
#include "lobby/settings/BoardSetting.h"
#include "lobby/settings/BoardSettingLanguage.h"

namespace accounttest {
namespace {

// Tests open a board, tap one of its entries and read what changed: the widgets, the sound log,
// the preference store, the scene level or the calls made to the native side. The fixture puts a
// scripted native bridge in place before the base fixture starts and takes it away after the base
// has ended, so the application has it for its whole life. The stored records are parsed from the
// preference store and not taken from the manager's memory, which proves that a change was really
// saved.
class SettingsBoardsTest : public AccountTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::ScriptedNativeBridge>();
    // The plain pointer has to be taken before the move, which leaves owned empty. From then on
    // the installed bridge belongs to NativeBridge, and bridge_ only looks at it.
    bridge_ = owned.get();
    engine::NativeBridge::install(std::move(owned));
    AccountTest::SetUp();
  }
  void TearDown() override {
    AccountTest::TearDown();
    engine::NativeBridge::install(nullptr);
  }
  template <class B>
  B* open() {
    B* b = gm_->canvas()->showScale<B>();
    frame();
    return b;
  }
  static bool shown(const engine::Handle<engine::Button>& b) { return b->object().activeSelf(); }
  // The key ends in the local unique id, so each id has its own record. Text that is not JSON
  // makes parse throw, so a record that was never written fails the test instead of passing as
  // default settings.
  json storedSettings() const {
    return json::parse(engine::PreferenceStore::shared().getString("LocalSettingsData_" + gm_->getLocalUniqueId()));
  }
  // Gives an empty path when the image has no sprite or the sprite no texture, so a missing
  // picture fails the comparison instead of crashing the test.
  static std::string picture(const engine::Handle<engine::Image>& img) {
    auto s = img->sprite();
    return s && s->texture ? s->texture->path : std::string();
  }
  engine::ScriptedNativeBridge* bridge_ = nullptr;
};

TEST_F(SettingsBoardsTest, TheCardShowsThePlayerAndFollowsDataChanges) {
  gm_->playerData->setId(42);
  gm_->playerData->borderId = 2;
  gm_->playerData->badgeId = 3;
  auto* s = open<BoardSetting>();
  EXPECT_EQ(s->playerNameText_->text(), "NickName");
  EXPECT_EQ(s->playerIdText_->text(), "42");
  EXPECT_EQ(picture(s->borderImg_), "Images/Border/Border2");
  EXPECT_EQ(picture(s->badgeImg_), "Images/Badge/Badge3");
  gm_->saveLocalData("LocalPlayerName", "Ann");
  gm_->playerData->borderId = 3;
  // The card is redrawn by the event listeners, so the test calls them by hand after changing the
  // name and the border.
  gm_->invokeEventListeners();
  EXPECT_EQ(s->playerNameText_->text(), "Ann");
  EXPECT_EQ(picture(s->borderImg_), "Images/Border/Border3");
  // Counted while the board is open and compared by difference, because the board need not be the
  // only listener.
  const size_t listeners = gm_->eventListenerCount();
  tap(s->closeButton_);
  frame();
  EXPECT_EQ(gm_->eventListenerCount(), listeners - 1) << "the closed board stops listening";
}

TEST_F(SettingsBoardsTest, TheSwitchesApplyAndStoreTheSettingsWithoutASound) {
  auto* s = open<BoardSetting>();
  EXPECT_TRUE(shown(s->musicOnButton_));
  EXPECT_FALSE(shown(s->musicOffButton_));
  engine::AudioLog::clear();
  // The "on" button is the one shown while music plays, and tapping it turns the music off. In the
  // stored record 0 stands for on and 1 for off, so this tap stores music as 1.
  tap(s->musicOnButton_);
  EXPECT_FALSE(shown(s->musicOnButton_));
  EXPECT_TRUE(shown(s->musicOffButton_));
  EXPECT_FALSE(gm_->audioSources().front()->enabled()) << "the music source is off";
  EXPECT_EQ(storedSettings(), json({{"music", 1}, {"soundEffect", 0}}));
  tap(s->soundEffectOnButton_);
  EXPECT_TRUE(shown(s->soundEffectOffButton_));
  for (engine::AudioSource* e : gm_->effectSources()) EXPECT_FALSE(e->enabled());
  // The record is written whole: switching the effects keeps the 1 that the music switch stored
  // before.
  EXPECT_EQ(storedSettings(), json({{"music", 1}, {"soundEffect", 1}}));
  tap(s->musicOffButton_);
  tap(s->soundEffectOffButton_);
  EXPECT_TRUE(gm_->audioSources().front()->enabled());
  EXPECT_EQ(storedSettings(), json({{"music", 0}, {"soundEffect", 0}}));
  // The log was cleared before the first of the four taps, so zero covers both switches in both
  // directions.
  EXPECT_EQ(played("Audio/tap_button"), 0);
  EXPECT_TRUE(shown(s->musicOnButton_));
}

TEST_F(SettingsBoardsTest, EveryEntryButMailAndLoadingPlaysTheTapSound) {
  struct Case {
    engine::Handle<engine::Button> BoardSetting::*button;
    int taps;
  };
  const Case cases[] = {
      {&BoardSetting::mailButton_, 0},          {&BoardSetting::loadServerDataButton_, 0},
      {&BoardSetting::saveButton_, 1},          {&BoardSetting::languageButton_, 1},
      {&BoardSetting::opinionButton_, 1},       {&BoardSetting::bindUserButton, 1},
      {&BoardSetting::changeAccountButton_, 1}, {&BoardSetting::borderButton_, 1},
      {&BoardSetting::changeBorderButton_, 1},  {&BoardSetting::helpButton_, 1},
      {&BoardSetting::addQQButton_, 1},
  };
  for (const Case& c : cases) {
    // Each entry starts from a fresh state, so whatever the previous tap opened cannot affect this
    // one.
    fresh();
    auto* s = open<BoardSetting>();
    engine::AudioLog::clear();
    tap(s->*c.button);
    EXPECT_EQ(played("Audio/tap_button"), c.taps) << (s->*c.button)->object().name();
  }
}

TEST_F(SettingsBoardsTest, TheNameBoardFollowsThePlayerRecord) {
  struct Case {
    bool player;
    int isNewPlayer;
    bool enter;
  };
  // The enter board comes only for a record whose isNewPlayer is 0. With no record at all, or with
  // the flag at 1, the change board opens.
  for (const Case c : {Case{false, 0, false}, Case{true, 1, false}, Case{true, 0, true}}) {
    fresh();
    if (!c.player) gm_->playerData = nullptr;
    if (c.player) {
      // An earlier case set the record to null, so one is made here if none exists.
      if (!gm_->playerData) gm_->playerData = std::make_shared<PlayerData>();
      gm_->playerData->isNewPlayer = c.isNewPlayer;
    }
    auto* s = open<BoardSetting>();
    tap(s->changeUserNameButton_);
    frame();
    // Both boards are looked up in every case, so opening the wrong one, or both, fails as well as
    // opening none.
    EXPECT_EQ(board<BoardEnterPlayerName>() != nullptr, c.enter);
    EXPECT_EQ(board<BoardChangePlayerName>() != nullptr, !c.enter);
  }
}

TEST_F(SettingsBoardsTest, ThePlayerGroupNeedsTheDownloadedOpenStates) {
  auto* s = open<BoardSetting>();
  // The open states are removed after the board is up, so it is the tap that has to cope with
  // their absence. The second tap on the same board then finds the new ones.
  gm_->openState = nullptr;
  bridge_->clearCalls();
  tap(s->addQQButton_);
  EXPECT_TRUE(bridge_->calls().empty());
  gm_->openState = std::make_shared<NSOpenState>();
  gm_->openState->qqGroup = "12345";
  tap(s->addQQButton_);
  ASSERT_EQ(bridge_->calls().size(), 1u);
  EXPECT_EQ(bridge_->calls()[0].entryPoint, engine::NativeBridge::kAddQQGroup);
  EXPECT_EQ(bridge_->calls()[0].argument, "12345");
}

TEST_F(SettingsBoardsTest, TheLanguageInForceOnlyClosesAnotherIsStoredWithItsFont) {
  // Fonts of their own, so that the choice between the two is seen (the build has neither file).
  gm_->YaHei = std::make_shared<engine::Font>();
  gm_->YaHei->path = "Font/YaHei";
  gm_->Berlin = std::make_shared<engine::Font>();
  gm_->Berlin->path = "Font/Berlin Sans FB Demi Bold";
  // With 6 in force the first row is the current language, so tapping it only closes the board;
  // tapping the second row below sets 10. The font is reset after the value so that both start out
  // in agreement.
  gm_->useSystemLanguage = 6;
  gm_->resetDefalutFont();
  // Starting in a scene other than the logon scene makes it visible whether a choice changed the
  // scene.
  gm_->setCurrentSceneLevel(NSSceneType::Community);
  auto* list = open<BoardSettingLanguage>();
  auto rows = list->object().getComponentsInChildren<BoardSettingLanguageItem>(true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->nameTxt_->text(), "中文");
  EXPECT_EQ(rows[1]->nameTxt_->text(), "English");
  tap(rows[0]->buyItemButton_);
  frame();
  EXPECT_EQ(board<BoardSettingLanguage>(), nullptr);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
  // The id is still -99, so choosing the language already in force stores nothing.
  EXPECT_EQ(gm_->localSystemData->languageId, -99);

  // The first tap closed the board, so both the board and its rows have to be fetched again.
  list = open<BoardSettingLanguage>();
  rows = list->object().getComponentsInChildren<BoardSettingLanguageItem>(true);
  tap(rows[1]->buyItemButton_);
  EXPECT_EQ(gm_->useSystemLanguage, 10);
  ASSERT_TRUE(gm_->defaultFont);
  EXPECT_EQ(gm_->defaultFont->path, "Font/Berlin Sans FB Demi Bold");
  EXPECT_EQ(gm_->localSystemData->languageId, 2);
  // The id is checked in memory above and in the store here, since the choice has to outlast the
  // running application.
  const json stored =
      json::parse(engine::PreferenceStore::shared().getString("LocalSystemData_" + gm_->getLocalUniqueId()));
  EXPECT_EQ(stored["languageId"], 2);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Logon);
}

TEST_F(SettingsBoardsTest, FeedbackIsCheckedTrimmedAndSentAsTypedOncePerOpening) {
  constexpr const char* Route = "game.playerHandler.opinion";
  auto* o = open<BoardOpinion>();
  // Blanks and a tab count as no text: the trimmed form is used for the check only, as the body
  // sent later still has its leading blanks.
  type(o->inputText_, " \t ");
  engine::AudioLog::clear();
  tap(o->sendButton_);
  EXPECT_EQ(toast(), "请输入您的信息!");
  EXPECT_EQ(played("Audio/waringEffect"), 1);
  EXPECT_EQ(played("Audio/tap_button"), 0);
  EXPECT_EQ(sentTo(Route), 0);

  type(o->inputText_, "  thanks");
  refuseWith_ = 2307;
  tap(o->sendButton_);
  idle();
  ASSERT_EQ(sentTo(Route), 1);
  EXPECT_EQ(sent_.back().body, json({{"opinionContent", "  thanks"}}));
  // The guard stays set even though the server refused, so the next tap sends nothing although the
  // server would now accept it.
  EXPECT_TRUE(o->isExe);
  refuseWith_ = 0;
  tap(o->sendButton_);
  idle();
  EXPECT_EQ(sentTo(Route), 1) << "one send per opening";

  tap(o->closeButton_);
  frame();
  // A new opening starts with the guard down, so feedback can be sent again.
  o = open<BoardOpinion>();
  type(o->inputText_, "again");
  tap(o->sendButton_);
  idle();
  EXPECT_EQ(toast(), "发送成功!非常感谢!");
  EXPECT_EQ(board<BoardOpinion>(), nullptr);
}

}  // namespace
}  // namespace accounttest
