// The settings board and what it leads to, drawn by the window backend with
// the software renderer against the local server: the board with its card and
// switches from the adventure lobby's settings button (settings-board.png); a
// new name on the board and on the map's player card; a border and a badge
// chosen (settings-border-badge.png); an account bound (account-bound.png) and
// the logon scene after a switch; English chosen and the logon scene in English
// with its font (logon-english.png); the mode choice moving to the puzzle lobby.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/net/LoginRecords.h"
#include "app/net/PlayerData.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/account/BoardBindUserAccountPassword.h"
#include "lobby/account/BoardChangeUserAccountPassword.h"
#include "lobby/account/BoardSettingBindUser.h"
#include "lobby/account/BoardSettingBindUserChoose.h"
#include "lobby/account/BoardSettingChangeUser.h"
#include "lobby/badge/BoardBorderBadge.h"
#include "lobby/badge/BoardBorderBadgeSelect.h"
#include "lobby/login/BoardLogin.h"
#include "lobby/model/BoardModel.h"
#include "lobby/model/BtnModel.h"
#include "lobby/model/LobbyButtons.h"
#include "lobby/name/BoardChangePlayerName.h"
#include "lobby/settings/BoardSetting.h"
#include "lobby/settings/BoardSettingLanguage.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

// Walks one logged-in session from board to board in a single long test, using an engine window
// that the fixture opens once the server fixture is up. Each stage builds on what the one before
// left behind: the account bound in the middle is the one switched to later, and each return to
// the logon scene needs a new login. Buttons are pressed directly, and idle() then waits for the
// requests they start. Screenshots show that something was drawn, while board texts and the
// account record show that the choice took effect.
class SettingsWindowTest : public DevServerRounds {
 protected:
  void SetUp() override {
    // SDL reads these when the window opens, so they come first; the dummy drivers let the test
    // run without a display or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DevServerRounds::SetUp();
    // A skip in the base SetUp returns from that function only, so it has to be asked for here
    // before any window is opened.
    if (IsSkipped()) return;
    engine::WindowOptions options;
    options.sound = false;
    ASSERT_TRUE(window_.open(options));
    window_.attach(*engine_);
  }
  void TearDown() override {
    // The window was attached to the base fixture's engine, so it closes before that fixture is
    // torn down.
    window_.close();
    DevServerRounds::TearDown();
    // The queue is shared by the whole process; draining it last keeps work left by this test from
    // running in the next one.
    engine::MainThreadQueue::shared().drain();
  }
  bool shot(const char* name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/" + name;
    // file_size throws for a missing file, so it is asked only after the screenshot reports
    // success. The size floor catches a file with next to nothing in it.
    return window_.screenshot(file) && std::filesystem::file_size(file) > 1000u;
  }
  // Ends when no request is running and none is queued, then gives the boards 0.4 s to act on the
  // replies. The time is advanced even if the wait failed, and the result is that of the wait, so
  // callers assert on it.
  bool idle() {
    const bool ok = until([&] { return !client_->busy() && client_->queuedCount() == 0; });
    advance(0.4f);
    return ok;
  }
  // Returns null when the current scene has no settings button or the button is not bound, as well
  // as when no board came up; callers test the pointer before using it.
  BoardSetting* openSettings() {
    BtnSettings* b = gm_->canvas()->object().getComponentInChildren<BtnSettings>(true);
    if (!b || !b->button) return nullptr;
    b->button->press();
    advance(0.4f);
    return board<BoardSetting>();
  }
  engine::Window window_;
};

TEST_F(SettingsWindowTest, TheSettingsBoardAndWhereItLeads) {
  // Starting from "2" makes the last check of the test meaningful: the mode choice has to turn
  // this value into "6".
  gm_->saveLocalData("DefaultCommunity", "2");
  ASSERT_TRUE(login());
  // The account is changed after the login, so the client's copy does not have these values yet;
  // diamond and isNewPlayer are set again by hand below to match.
  seed([](nlohmann::json& a) {
    a["diamond"] = 300;
    a["borders"] = {1, 2};
    a["isNewPlayer"] = 1;
  });
  gm_->playerData->diamond = 300;
  gm_->playerData->isNewPlayer = 1;  // a named player: the change board
  BoardSetting* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(shot("settings-board.png"));
  // The sum of three channels is compared, so 0.6 stands for an average of 0.2 per channel.
  const engine::Color panel = window_.pixel(480, 330);
  EXPECT_GT(panel.r + panel.g + panel.b, 0.6f) << "the panel, not the dimmed lobby";
  settings->musicOnButton_->press();
  EXPECT_TRUE(settings->musicOffButton_->object().activeSelf());

  settings->changeUserNameButton_->press();
  advance(0.3f);
  auto* name = board<BoardChangePlayerName>();
  ASSERT_NE(name, nullptr);
  name->userNameText_->setText("Bob");
  name->changeButton_->press();
  ASSERT_TRUE(idle());
  // The settings board stayed open under the name board, so the old pointer still serves and must
  // show the new name without being reopened.
  EXPECT_EQ(settings->playerNameText_->text(), "Bob");
  BoardBorderBadge* card = gm_->canvas()->object().getComponentInChildren<BoardBorderBadge>(true);
  ASSERT_NE(card, nullptr) << "the map's current node holds the card";
  EXPECT_EQ(card->nameText_->text(), "Bob");

  settings->changeBorderButton_->press();
  advance(0.3f);
  auto* chooser = board<BoardBorderBadgeSelect>();
  ASSERT_NE(chooser, nullptr);
  auto badges = chooser->context_->getComponentsInChildren<BoardBorderBadgeSelectBadge>(true);
  ASSERT_EQ(badges.size(), 3u);
  // Rows count from zero and ids from one: badges[2] is badge 3 and borders[1] below is border 2,
  // one of the two borders seeded above. The account checks at the end of this stage rely on that.
  badges[2]->selectButton_->press();
  chooser->changeBorderButton_->press();
  // The badge request has to end before the border rows are looked up and tapped.
  ASSERT_TRUE(idle());
  auto borders = chooser->context_->getComponentsInChildren<BoardBorderBadgeSelectBorder>(false);
  ASSERT_EQ(borders.size(), 3u);
  borders[1]->selectButton_->press();
  ASSERT_TRUE(idle());
  ASSERT_TRUE(shot("settings-border-badge.png"));
  chooser->closeButton_->press();
  advance(0.3f);
  EXPECT_EQ(account()["borderId"], 2);
  EXPECT_EQ(account()["badgeId"], 3);

  settings->bindUserButton->press();
  advance(0.3f);
  board<BoardSettingBindUserChoose>()->bindUserButton_->press();
  ASSERT_TRUE(idle());
  auto* status = board<BoardSettingBindUser>();
  ASSERT_NE(status, nullptr);
  status->accountPasswordButton_->press();
  advance(0.3f);
  auto* bind = board<BoardBindUserAccountPassword>();
  ASSERT_NE(bind, nullptr);
  bind->userNameText_->setText("window-user");
  bind->passwordText_->setText("pw-window");
  bind->verifyPasswordText_->setText("pw-window");
  bind->registerButton_->press();
  ASSERT_TRUE(idle());
  // The first wait also advances time after the registration's reply, and a follow-up request may
  // start in that time; this one waits for it as well.
  ASSERT_TRUE(idle());
  EXPECT_EQ(status->userNameTxt_->text(), "window-user");
  ASSERT_TRUE(shot("account-bound.png"));

  status->closeButton_->press();
  advance(0.3f);
  board<BoardSettingBindUserChoose>()->changeUserButton_->press();
  advance(0.3f);
  board<BoardSettingChangeUser>()->accountPasswordButton_->press();
  advance(0.3f);
  auto* sw = board<BoardChangeUserAccountPassword>();
  ASSERT_NE(sw, nullptr);
  // These are the name and password bound a moment ago, so the switch works only if the binding
  // reached the server.
  sw->userNameText_->setText("window-user");
  sw->passwordText_->setText("pw-window");
  sw->changeButton_->press();
  ASSERT_TRUE(idle());
  advance(0.5f);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Logon);
  EXPECT_NE(board<BoardLogin>(), nullptr);

  ASSERT_TRUE(login());
  // The account switch led back to the logon scene, so the settings board of the earlier lobby
  // must not be used any more; it is opened again after the new login.
  settings = openSettings();
  ASSERT_NE(settings, nullptr);
  settings->languageButton_->press();
  advance(0.3f);
  auto rows = board<BoardSettingLanguage>()->context_->getComponentsInChildren<BoardSettingLanguageItem>(true);
  ASSERT_EQ(rows.size(), 2u);
  // The second of the two rows is English. Choosing it reloads the logon scene, which is why the
  // full second passes before the scene, language and font are read.
  rows[1]->buyItemButton_->press();
  advance(1.f);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Logon);
  EXPECT_EQ(gm_->useSystemLanguage, 10);
  EXPECT_EQ(gm_->defaultFont, gm_->Berlin);
  ASSERT_TRUE(shot("logon-english.png"));

  // The language change ended in the logon scene too, and the mode button belongs to the lobby.
  ASSERT_TRUE(login());
  BtnModel* mode = gm_->canvas()->object().getComponentInChildren<BtnModel>(true);
  ASSERT_NE(mode, nullptr);
  mode->button->press();
  advance(0.3f);
  board<BoardModel>()->puzzleModelButton_->press();
  advance(0.5f);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::PuzzleCommunity);
  EXPECT_EQ(gm_->getLocalData("DefaultCommunity"), "6");
}

}  // namespace
}  // namespace roundstest
