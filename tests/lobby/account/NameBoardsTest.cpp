// The player name boards: the field's first text, each board's checks on the
// device before one request, the 300-diamond gate of the change board, the
// reply (any error reads as a taken name and keeps the board; success stores
// the name, tells the listeners and closes after 0.1 s) and the guard against
// a second submission.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "lobby/name/BoardChangePlayerName.h"
#include "lobby/name/BoardEnterPlayerName.h"

namespace accounttest {
namespace {

// Each test sets the stored name or the diamonds, opens a board, types into its field, taps its
// button and runs frames, then reads the toast, the requests kept in sent_ and the local
// "LocalPlayerName". How the scripted server answers is chosen before the tap through reply_,
// refuseWith_ and stall_. Both boards send to the one route named here, so sentTo(Route) counts
// requests of either, and only the isFree value in the body tells them apart.
constexpr const char* Route = "game.playerHandler.updatePlayerName";

class NameBoardsTest : public AccountTest {
 protected:
  // Runs one frame after showing the board, so that a test acts on a board that has already lived
  // through a frame. Once a board may have closed, tests look it up again with board<B>() instead
  // of using this pointer.
  template <class B>
  B* open() {
    B* b = gm_->canvas()->showScale<B>();
    frame();
    return b;
  }
};

TEST_F(NameBoardsTest, TheFieldStartsWithTheStoredNameOrNickName) {
  auto* enter = open<BoardEnterPlayerName>();
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->userNameText_->text(), "NickName");
  gm_->saveLocalData("LocalPlayerName", "Ann");
  auto* change = open<BoardChangePlayerName>();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->userNameText_->text(), "Ann");
}

TEST_F(NameBoardsTest, EnterBoardClosesSilentlyOnTheStoredNameAndSendsNickNameWhenNoneIsStored) {
  gm_->saveLocalData("LocalPlayerName", "Ann");
  auto* enter = open<BoardEnterPlayerName>();
  fresh();
  enter = open<BoardEnterPlayerName>();
  tap(enter->changeButton_);
  frame();
  EXPECT_EQ(board<BoardEnterPlayerName>(), nullptr);
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(toast(), "");

  // An empty stored name counts as none. The field then falls back to "NickName", which differs
  // from the stored text, so the same tap that closed silently above now sends a request.
  gm_->saveLocalData("LocalPlayerName", "");
  enter = open<BoardEnterPlayerName>();
  reply_ = {{"name", "NickName"}};
  tap(enter->changeButton_);
  idle();
  ASSERT_EQ(sentTo(Route), 1);
  EXPECT_EQ(sent_.back().body, json({{"userName", "NickName"}, {"isFree", 0}}));
}

TEST_F(NameBoardsTest, RefusalsOnTheDeviceShowTheirMessageAndReleaseTheGuard) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // The first case shows that blanks alone count as empty, ahead of the check for spaces. The
  // third keeps its leading blanks and is refused for them, so they are not trimmed away first.
  const Case cases[] = {
      {"  ", "用户名为空!"},
      {"名名名名名名名名名名名", "名字不能超过10个字!"},
      {"  abc", "输入内容不能含有空格!"},
      {"xadmin", "输入内容包含不文明字符或特殊符号!"},  // a word of the built-in ForbidName table
  };
  auto* enter = open<BoardEnterPlayerName>();
  for (const Case& c : cases) {
    type(enter->userNameText_, c.typed);
    tap(enter->changeButton_);
    frame();
    EXPECT_EQ(toast(), c.message) << c.typed;
    // One board serves all the cases, so a refusal that left busy set would swallow the next
    // case's tap.
    EXPECT_FALSE(enter->busy) << c.typed;
  }
  EXPECT_TRUE(sent_.empty());
  EXPECT_NE(board<BoardEnterPlayerName>(), nullptr) << "the enter board has no other way out";
}

TEST_F(NameBoardsTest, AnErrorReadsAsATakenNameAndSuccessStoresClosesAndTellsTheListeners) {
  int told = 0;
  gm_->addEventListener([&told] { ++told; });
  auto* enter = open<BoardEnterPlayerName>();
  type(enter->userNameText_, "Bob");
  refuseWith_ = 2107;  // any code at all
  tap(enter->changeButton_);
  idle();
  EXPECT_EQ(toast(), "玩家名已经存在!");
  EXPECT_FALSE(enter->busy);
  EXPECT_NE(board<BoardEnterPlayerName>(), nullptr);
  EXPECT_EQ(gm_->getLocalData("LocalPlayerName"), "");

  refuseWith_ = 0;
  reply_ = {{"name", "Bob"}, {"diamond", 7}};
  // A trailing tab passes the device's checks although a space does not. The reply says "Bob", so
  // the stored "Bob\t" can only come from the text that was sent.
  type(enter->userNameText_, "Bob\t");
  tap(enter->changeButton_);
  // Stops as soon as the toast appears, which leaves the board still inside its 0.1 s wait for the
  // check below.
  ASSERT_TRUE(until([&] { return toast() == "提交成功!"; }));
  EXPECT_EQ(gm_->getLocalData("LocalPlayerName"), "Bob\t") << "the name as sent, not trimmed";
  EXPECT_EQ(gm_->playerData->diamond, 7);
  // The listener was there for both attempts, so a count of one means that the refused attempt
  // told nobody.
  EXPECT_EQ(told, 1);
  EXPECT_NE(board<BoardEnterPlayerName>(), nullptr) << "it waits 0.1 s";
  advance(0.12f);
  EXPECT_EQ(board<BoardEnterPlayerName>(), nullptr);
}

TEST_F(NameBoardsTest, ChangeBoardAsksFor300DiamondsInHandAndThenSendsAPaidChange) {
  gm_->saveLocalData("LocalPlayerName", "Ann");
  // One diamond short of the price; the second half of the test has exactly 300 and passes, so the
  // limit itself is enough.
  gm_->playerData->diamond = 299;
  auto* change = open<BoardChangePlayerName>();
  type(change->userNameText_, "Bob");
  engine::AudioLog::clear();
  tap(change->changeButton_);
  frame();
  EXPECT_EQ(toast(), "钻石不足!");
  EXPECT_EQ(requests("BoardRecharge"), 1);
  EXPECT_EQ(played("Audio/tap_button"), 0);
  EXPECT_TRUE(sent_.empty());

  gm_->playerData->diamond = 300;
  // The unchanged name gets a message here, whereas the enter board simply closes on it.
  type(change->userNameText_, "Ann");
  tap(change->changeButton_);
  frame();
  EXPECT_EQ(toast(), "请输入新的名字!");
  type(change->userNameText_, "Bob");
  tap(change->changeButton_);
  idle();
  ASSERT_EQ(sentTo(Route), 1);
  EXPECT_EQ(sent_.back().body, json({{"userName", "Bob"}, {"isFree", 1}}));
}

TEST_F(NameBoardsTest, ASecondTapWhileARequestIsUnderWaySendsNothingMore) {
  gm_->playerData->diamond = 300;
  auto* change = open<BoardChangePlayerName>();
  type(change->userNameText_, "Bob");
  // The first request gets no answer, so the guard is still held when the second tap comes.
  stall_ = true;
  tap(change->changeButton_);
  frame();
  // Clearing the log after the first tap makes the one sound counted below the second tap's own.
  engine::AudioLog::clear();
  tap(change->changeButton_);
  frame();
  advance(0.5f);
  EXPECT_EQ(sentTo(Route), 1);
  EXPECT_EQ(played("Audio/tap_button"), 1) << "the tap sound still plays";
}

TEST_F(NameBoardsTest, ChangeBoardClosesByItsButtonAndItsBackdrop) {
  for (auto button : {&BoardChangePlayerName::closeButton_, &BoardChangePlayerName::blackButton_}) {
    auto* change = open<BoardChangePlayerName>();
    tap(change->*button);
    frame();
    EXPECT_EQ(board<BoardChangePlayerName>(), nullptr);
  }
}

}  // namespace
}  // namespace accounttest
