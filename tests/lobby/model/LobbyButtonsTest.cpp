// The lobby buttons: every lobby carries the mode and settings buttons and the
// platform achievements button, the adventure lobby also the new-version and
// questionnaire buttons; settings and new version open their boards; the
// questionnaire opens only an http or https address of the downloaded open
// states, as one argument of the browser.
#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/GameService.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/ui/Button.h"
#include "lobby/achievements/BtnAchieve.h"
#include "lobby/model/BtnModel.h"
#include "lobby/model/LobbyButtons.h"
#include "lobby/notice/BoardNewVersion.h"
#include "lobby/settings/BoardSetting.h"
#include "tests/rounds/support/RoundsTestSupport.h"

namespace roundstest {
namespace {

// Puts a scripted browser in place of the system one for each test, so opened addresses are
// recorded and no real browser starts.
class LobbyButtonsTest : public RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    auto owned = std::make_unique<engine::ScriptedSystemBrowser>();
    // The plain pointer is taken before ownership moves to SystemBrowser; the tests use it to read
    // what was opened.
    browser_ = owned.get();
    engine::SystemBrowser::install(std::move(owned));
  }
  void TearDown() override {
    // From here on browser_ must not be used, as the installed browser has been given up.
    engine::SystemBrowser::install(nullptr);
    RoundsTest::TearDown();
  }
  template <class B>
  B* button() const {
    // Finds inactive buttons too, so null means that the lobby has no such button, not that it is
    // hidden.
    return gm_->canvas()->object().getComponentInChildren<B>(true);
  }
  engine::ScriptedSystemBrowser* browser_ = nullptr;
};

TEST_F(LobbyButtonsTest, EveryLobbyCarriesTheModeAndSettingsButtons) {
  player(3);
  for (NSSceneType lobby : {NSSceneType::Community, NSSceneType::SingleCommunity, NSSceneType::PuzzleCommunity}) {
    gm_->LoadSceneLevel(lobby);
    frame();
    frame();
    SCOPED_TRACE(static_cast<int>(lobby));
    ASSERT_NE(button<BtnModel>(), nullptr);
    BtnSettings* settings = button<BtnSettings>();
    ASSERT_NE(settings, nullptr);
    // The button reference is filled only once the component has started, hence the frames before
    // this check.
    ASSERT_TRUE(settings->button);
    settings->button->onClick.invoke();
    frame();
    EXPECT_NE(board<BoardSetting>(), nullptr);
    // Comparing two truth values checks both sides at once: the button must be there in the
    // adventure lobby and must be missing in the other two.
    EXPECT_EQ(button<BtnNewVersion>() != nullptr, lobby == NSSceneType::Community);
    EXPECT_EQ(button<BtnQuestionnaire>() != nullptr, lobby == NSSceneType::Community);
  }
}

TEST_F(LobbyButtonsTest, EveryLobbyLeadsToThePlatformAchievementViewWithATap) {
  auto owned = std::make_unique<engine::ScriptedGameService>();
  // Kept before the move, to read the requests after the service has been handed over.
  engine::ScriptedGameService* service = owned.get();
  engine::GameService::install(std::move(owned));
  player(3);
  size_t shown = 0;
  for (NSSceneType lobby : {NSSceneType::Community, NSSceneType::SingleCommunity, NSSceneType::PuzzleCommunity}) {
    gm_->LoadSceneLevel(lobby);
    frame();
    frame();
    SCOPED_TRACE(static_cast<int>(lobby));
    BtnAchievementsButton* b = button<BtnAchievementsButton>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->button);
    // Cleared just before the tap, so the comparison below proves that the tap played this one
    // clip and nothing else.
    engine::AudioLog::clear();
    b->button->onClick.invoke();
    EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/tap_button"});
    // The service keeps its requests across the lobbies, so the expected size grows 1, 2, 3:
    // exactly one request for each tap.
    EXPECT_EQ(service->requests().size(), ++shown);
    EXPECT_EQ(service->requests().back(), "showAchievements");
  }
  engine::GameService::install(nullptr);
}

TEST_F(LobbyButtonsTest, TheNewVersionButtonOpensItsBoard) {
  player(3);
  openLobby();
  BtnNewVersion* b = button<BtnNewVersion>();
  ASSERT_NE(b, nullptr);
  b->button->onClick.invoke();
  frame();
  EXPECT_NE(board<BoardNewVersion>(), nullptr);
}

TEST_F(LobbyButtonsTest, OnlyAWebAddressCountsAsAQuestionnaire) {
  struct Case {
    const char* address;
    bool web;
  };
  // The scheme is matched without regard to case, something must follow the "://", and a blank or
  // line break anywhere refuses the address, even in front of it.
  const Case cases[] = {
      {"http://q.example/a?b=1", true},
      {"HTTPS://q.example", true},
      {"https://", false},
      {"ftp://q.example", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"http://a b", false},
      {" http://a", false},
      {"http://a\n;rm", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(BtnQuestionnaire::isWebAddress(c.address), c.web) << c.address;
}

TEST_F(LobbyButtonsTest, TheQuestionnaireOpensTheDownloadedAddressInTheBrowser) {
  player(3);
  openLobby();
  BtnQuestionnaire* q = button<BtnQuestionnaire>();
  ASSERT_NE(q, nullptr);
  gm_->openState = nullptr;
  // Calls the handler directly, so the result depends on the open states alone and not on how the
  // tap arrives.
  q->closeClick();
  EXPECT_TRUE(browser_->opened().empty()) << "no open states: nothing";
  gm_->openState = std::make_shared<NSOpenState>();
  gm_->openState->questionnaireUrl = "file:///etc/passwd";
  q->closeClick();
  EXPECT_TRUE(browser_->opened().empty());
  // The '&', '$' and brackets would mean something to a shell. They must arrive unchanged in a
  // single entry.
  gm_->openState->questionnaireUrl = "https://q.example/form?id=1&x=$(y)";
  q->closeClick();
  // The whole list is compared, so this also shows that the two earlier calls added nothing.
  EXPECT_EQ(browser_->opened(), std::vector<std::string>{"https://q.example/form?id=1&x=$(y)"});
}

}  // namespace
}  // namespace roundstest
