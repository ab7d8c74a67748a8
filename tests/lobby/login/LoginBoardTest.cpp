// The logon scene's board and the small boards of the login: the version
// line, the notice on top, the cloud drift, the star's reused actions, the
// scenery on a tablet, the spinner that goes with the login, the guest
// reminder's conditions, the lost-data notice and the update prompt.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/TransformExtend.h"
#include "lobby/login/BoardGuest.h"
#include "lobby/login/BoardHelpLostData.h"
#include "lobby/login/BoardLogin.h"
#include "lobby/login/BoardLoginBusy.h"
#include "lobby/notice/BoardNotice.h"
#include "lobby/notice/BoardUpdateNewVersion.h"
#include "lobby/notice/BoardUpgradeApp.h"
#include "tests/lobby/login/LobbyTestSupport.h"

namespace {

using lobbytest::LobbyTest;

// Fills the Chinese and the English pair with different words, so a test can tell from the shown
// text which pair the board chose. Only the state is left to the caller.
std::shared_ptr<NSNotice> noticeWith(ActivityState state) {
  auto n = std::make_shared<NSNotice>();
  n->setName("公告标题");
  n->enName = "Notice title";
  n->setMemo("公告内容");
  n->enMemo = "Notice text";
  n->state = state;
  return n;
}

class LoginBoardTest : public LobbyTest {
 protected:
  // Looked up afresh at each call, because the tests load scenes and restart the application
  // within one test body; a pointer kept from an earlier round would belong to a board that is
  // gone.
  BoardLogin* login() const { return board<BoardLogin>(); }
};

TEST_F(LoginBoardTest, VersionLine) {
  struct Case {
    bool version;
    std::string text;
  };
  // Four different numbers, so that two swapped parts would show in the line. The second case sets
  // no version and expects the bare prefix.
  for (const Case& c : {Case{true, "VER:1.2.3.4"}, Case{false, "VER:"}}) {
    SCOPED_TRACE(c.text);
    startApplication();
    if (c.version) {
      gm_->currentVersion = std::make_shared<NSVersionConfig>();
      gm_->currentVersion->majorVer = 1;
      gm_->currentVersion->minorVer = 2;
      gm_->currentVersion->codeVer = 3;
      gm_->currentVersion->resVer = 4;
    }
    // The version has to be in place before this call, which loads the scene and runs the two
    // frames in which its boards start.
    enterScene(1);
    ASSERT_NE(login(), nullptr);
    EXPECT_EQ(login()->versionTxt_->text(), c.text);
  }
}

TEST_F(LoginBoardTest, NoticeOnTopWhenOpen) {
  struct Case {
    const char* name;
    std::shared_ptr<NSNotice> notice;
    int language;
    std::string title, memo;  // empty: no notice board
  };
  // Language 6 goes with the Chinese pair and 10 with enName and enMemo. A closed notice and a
  // missing one both expect no board.
  const Case cases[] = {
      {"open, Chinese", noticeWith(ActivityState::Open), 6, "公告标题", "公告内容"},
      {"open, English", noticeWith(ActivityState::Open), 10, "Notice title", "Notice text"},
      {"closed", noticeWith(ActivityState::Close), 6, "", ""},
      {"none", nullptr, 6, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startApplication();
    gm_->notice = c.notice;
    gm_->useSystemLanguage = c.language;
    enterScene(1);
    ASSERT_NE(login(), nullptr);
    BoardNotice* notice = board<BoardNotice>();
    // An empty title marks a case without a board; leaving the round here keeps the checks below
    // from reading a null pointer.
    if (c.title.empty()) {
      EXPECT_EQ(notice, nullptr);
      continue;
    }
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title_->text(), c.title);
    EXPECT_EQ(notice->memo_->text(), c.memo);
    EXPECT_EQ(&notice->transform(), gm_->canvas()->transform().child(gm_->canvas()->transform().childCount() - 1))
        << "on top of the login board";
    // Only the two frames of enterScene have run, so the opening is still under way. Advancing the
    // time before this check would let the scale reach its end.
    EXPECT_LT(notice->transform().localScale().x, 1.f) << "opened with the scaling open";
  }
  // The backdrop closes the notice as the close button does, with the tap sound.
  BoardNotice* notice = nullptr;
  // The last case above had no notice, so the backdrop check needs a new application with an open
  // one.
  startApplication();
  gm_->notice = noticeWith(ActivityState::Open);
  enterScene(1);
  notice = board<BoardNotice>();
  ASSERT_NE(notice, nullptr);
  notice->blackButton_->press();
  frame();
  EXPECT_EQ(board<BoardNotice>(), nullptr);
}

TEST_F(LoginBoardTest, CloudDrift) {
  struct Case {
    float x, step, after;
  };
  // At -600 the cloud still just steps on. Once beyond it, it starts again from 600 and takes its
  // step in the same call: from -601 a step of 1 gives 599 and a step of 2 gives 598.
  const Case cases[] = {{-600.f, 1.f, -601.f}, {-601.f, 1.f, 599.f}, {-601.f, 2.f, 598.f}, {0.f, 2.f, -2.f}};
  engine::SceneObject* cloud = engine::SceneObject::create("cloud");
  for (const Case& c : cases) {
    // Height and depth are set to values other than zero, so that a drift resetting them would be
    // noticed.
    cloud->transform().setLocalPosition({c.x, 40.f, 3.f});
    BoardLogin::driftCloud(&cloud->transform(), c.step);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().x, c.after) << c.x;
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().y, 40.f);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().z, 3.f);
  }

  // On the board the three clouds drift left at their own paces, run from the board's transform.
  enterScene(1);
  BoardLogin* b = login();
  ASSERT_NE(b, nullptr);
  const float x = b->cloud_->transform().localPosition().x;
  const float xa = b->cloudA_->transform().localPosition().x;
  const float xb = b->cloudB_->transform().localPosition().x;
  // In 1.2 s the first cloud gets about 20 steps, the second about 40, and the third about 30 of
  // two units each. The checks compare paces only, so a step more or less does no harm. A cloud
  // wrapping round to the right in this time would give a negative distance and fail them.
  advance(1.2f);
  const float moved = x - b->cloud_->transform().localPosition().x;
  const float movedA = xa - b->cloudA_->transform().localPosition().x;
  const float movedB = xb - b->cloudB_->transform().localPosition().x;
  EXPECT_GT(moved, 10.f);
  EXPECT_GT(movedA, moved) << "every 0.03 s beats every 0.06 s";
  EXPECT_GT(movedB, moved) << "two units every 0.04 s";
  // One action for each cloud at least; others on the same transform may add to the number.
  EXPECT_GE(TransformExtend::numberOfRunningActions(&b->transform()), 3);
}

TEST_F(LoginBoardTest, StarRunsTheSameThreeActionsAtEveryTwinkle) {
  enterScene(1);
  BoardLogin* b = login();
  ASSERT_NE(b, nullptr);
  // Kept from before the first twinkle, to be compared with the board's actions at the end: equal
  // handles mean that the actions were run again and not made anew.
  const auto fade = b->starFade(), scale = b->starScale(), turn = b->starTurn();
  ASSERT_TRUE(fade && scale && turn);
  EXPECT_GE(b->starInterval(), 2.f);
  EXPECT_LE(b->starInterval(), 4.f);
  // The interval differs from board to board, between 2 and 4 seconds, so the times below are
  // worked out from it.
  const float interval = b->starInterval();
  auto* renderer = b->star_->getComponent<engine::CanvasRenderer>();
  ASSERT_NE(renderer, nullptr);
  advance(2.05f);
  // With a shorter interval the second twinkle is due about now and may already be changing the
  // alpha, so the faded-out state is checked only when there is room for it.
  if (interval > 2.1f) {
    EXPECT_NEAR(renderer->alpha(), 0.f, 0.01f) << "faded out after the first twinkle";
  }
  // Brings the time to one second after the second twinkle is due. With an interval of 3 this
  // advances 1.95 s, to 4 s in all; the smallest interval, 2, still gives 0.95 s.
  advance(interval - 2.05f + 1.f);
  EXPECT_NEAR(renderer->alpha(), 1.f, 0.01f) << "the second twinkle fades the star in again";
  // The time is now three intervals and a second: with an interval of 3, 10 s, enough for the
  // twinkles due at 3, 6 and 9.
  advance(2.f * interval);
  EXPECT_GE(b->twinkles(), 3);
  EXPECT_EQ(b->starFade(), fade);
  EXPECT_EQ(b->starScale(), scale);
  EXPECT_EQ(b->starTurn(), turn);
  EXPECT_FLOAT_EQ(b->starInterval(), interval) << "drawn once per board";
  // Ship and logo move forever.
  EXPECT_NE(b->round_ship3_->transform().localEulerAngles().z, 0.f);
}

TEST_F(LoginBoardTest, MountainHiddenOnATablet) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad ? "tablet" : "phone");
    startApplication();
    // Set after startApplication and before the first scene loads. Scene 0 below is entered in the
    // same application, so one setting serves both boards.
    gm_->isiPad = pad;
    enterScene(1);
    ASSERT_NE(login(), nullptr);
    EXPECT_EQ(login()->mountain_->activeSelf(), !pad);
    enterScene(0);
    BoardUpgradeApp* upgrade = board<BoardUpgradeApp>();
    ASSERT_NE(upgrade, nullptr) << "the update scene carries its board";
    EXPECT_EQ(upgrade->mountain_->activeSelf(), !pad);
  }
}

TEST_F(LoginBoardTest, BusyBoardGoesInTheFirstFrameTheLoginIsOver) {
  enterScene(1);
  // The flag must be up before the board shows, since the board leaves in the first frame that
  // finds it down.
  gm_->isLogining = true;
  BoardLoginBusy* busy = gm_->canvas()->show<BoardLoginBusy>();
  ASSERT_NE(busy, nullptr);
  // The handle turns empty when the board is destroyed, so it can still be asked after the raw
  // pointer has become invalid.
  engine::Handle<BoardLoginBusy> handle(busy);
  advance(0.5f);
  ASSERT_TRUE(handle);
  EXPECT_NE(busy->animationImage_->transform().localEulerAngles().z, 0.f) << "the spinner turns";
  gm_->isLogining = false;
  frame();
  EXPECT_FALSE(handle) << "gone in the first frame after the login cleared its flag";
  EXPECT_TRUE(playingEffects().empty()) << "without a sound";
}

TEST_F(LoginBoardTest, GuestReminderConditions) {
  struct Case {
    int scene;
    bool firstLogining;
    std::string guestUser;
    bool shown;
  };
  // Scenes 2 and 6 show the reminder only with the first-login flag set and "GuestUser" empty;
  // changing either one is enough to stop it. Scene 5 meets both conditions and still shows none.
  const Case cases[] = {
      {2, true, "", true},   {2, true, "1", false}, {2, false, "", false}, {6, true, "", true},
      {6, true, "1", false}, {6, false, "", false}, {5, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + (c.firstLogining ? " first" : " later") + " guest \"" +
                 c.guestUser + "\"");
    startApplication();
    gm_->isFirstLogining = c.firstLogining;
    gm_->saveLocalData("GuestUser", c.guestUser);
    enterScene(c.scene);
    // Counts the requests for the board by type name, so the check does not depend on the board
    // still being on screen.
    EXPECT_EQ(boardRequests("BoardGuest"), c.shown ? 1 : 0);
  }
  // A later lobby start of the same run shows it no more.
  startApplication();
  // The requests add up over the run: one after both entries means the first asked for the
  // reminder and the second did not.
  enterScene(2);
  enterScene(2);
  EXPECT_EQ(boardRequests("BoardGuest"), 1);
}

TEST_F(LoginBoardTest, GuestReminderClosesWithTheTapSound) {
  enterScene(1);
  BoardGuest* guest = gm_->canvas()->showScale<BoardGuest>();
  ASSERT_NE(guest, nullptr);
  engine::Handle<BoardGuest> handle(guest);
  guest->closeButton_->press();
  // No frame runs between the press and this check, so the board has to be destroyed within the
  // press itself.
  EXPECT_FALSE(handle);
  // The sound is read from the effect channels of `gm_`, not from the board, so it can be found
  // after the board has gone.
  const auto sounds = playingEffects();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio/tap_button"), sounds.end());
}

TEST_F(LoginBoardTest, SlideInPanels) {
  enterScene(1);
  BoardHelpLostData* lost = gm_->canvas()->show<BoardHelpLostData>();
  BoardUpdateNewVersion* update = gm_->canvas()->show<BoardUpdateNewVersion>();
  ASSERT_TRUE(lost && update);
  // Taken before any time passes. Only x and z serve as the reference below, as the slide changes
  // the height.
  const engine::Vector3 start = lost->board_->transform().localPosition();
  advance(0.1f);
  // A point on the way: 170 after 0.1 s, against the resting height of 220 checked after 0.5 s.
  EXPECT_NEAR(lost->board_->transform().localPosition().y, 170.f, 0.5f);
  advance(0.4f);
  // Both panels are held against the x and z of the lost-data panel, so the two layouts have to
  // agree in these.
  for (engine::SceneObject* panel : {lost->board_.get(), update->board_.get()}) {
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 220.f);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, start.x);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().z, start.z);
  }

  // The update prompt asks for the download page and stays; no sound.
  bridge_->clearCalls();
  // Pressed twice to show that the first press neither closes the board nor disables its button:
  // each press makes one native call.
  update->okButton_->press();
  update->okButton_->press();
  frame();
  EXPECT_EQ(nativeCalls("_downloadNewVersion"), 2);
  EXPECT_NE(board<BoardUpdateNewVersion>(), nullptr);
  EXPECT_TRUE(playingEffects().empty());

  // The lost-data notice closes at once, without a sound.
  engine::Handle<BoardHelpLostData> handle(lost);
  // The sound check after this press covers the whole test, as no earlier step may leave an effect
  // playing either.
  lost->okButton_->press();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(playingEffects().empty());
}

}  // namespace
