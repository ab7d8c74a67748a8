// The account boards: the status query and what it shows, the change-password
// entry that acts only on a bound name the server gave, binding (the name
// field marked on an error), the password change, the switch (an empty
// account id refused, the logon scene with the new binding), the other players
// of the account, and names and passwords sent trimmed and never logged.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "app/net/LoginRecords.h"
#include "engine/ui/Text.h"
#include "lobby/account/BoardBindUserAccountPassword.h"
#include "lobby/account/BoardBindUserNewPassword.h"
#include "lobby/account/BoardChangeUserAccountPassword.h"
#include "lobby/account/BoardSettingBindUser.h"
#include "lobby/account/BoardSettingBindUserChoose.h"
#include "lobby/account/BoardSettingChangeUser.h"
#include "lobby/account/BoardSettingLoadAccountPlayer.h"

namespace accounttest {
namespace {

constexpr const char* InfoRoute = "game.playerHandler.getAccountDevInfo";

// Helpers that open a board and let it settle before the test reads it. open steps a single frame;
// status also waits with idle, since the status board sends its query on opening and shows the
// answer only once the reply is in.
class AccountBoardsTest : public AccountTest {
 protected:
  template <class B>
  B* open() {
    B* b = gm_->canvas()->showScale<B>();
    frame();
    return b;
  }
  BoardSettingBindUser* status() {
    auto* s = open<BoardSettingBindUser>();
    idle();
    return s;
  }
  static std::string caption(const engine::Handle<engine::Button>& b) {
    auto* t = b->object().getComponentInChildren<engine::Text>(true);
    return t ? t->text() : std::string();
  }
  // The password in this reply is there to be ignored: the binding test searches the log for it.
  json bound(const std::string& name) {
    return {{"accountDevInfo", {{"name", name}, {"isBindAccountPassword", 1}, {"password", "kept-nowhere"}}}};
  }
};

TEST_F(AccountBoardsTest, TheStatusQueryShowsABoundAccountOrOffersTheBinding) {
  // binding is the stored key, and an empty one means that no query goes out. A refuse other than
  // 0 makes the script fail the request before it looks at reply.
  struct Case {
    const char* what;
    std::string binding;
    json reply;
    int refuse;
    bool entryInteractive;
    bool marked;
  };
  const Case cases[] = {
      {"no stored binding: nothing asked, the entry stays off", "", json::object(), 0, false, false},
      {"bound", "key-1", bound("alice"), 0, false, true},
      {"not bound", "key-1", {{"accountDevInfo", {{"name", ""}, {"isBindAccountPassword", 0}}}}, 0, true, false},
      {"a reply without the record", "key-1", json::object(), 0, true, false},
      {"a server error", "key-1", json::object(), 2305, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The request counts below are per case, so no request of the case before may still be
    // recorded.
    fresh();
    gm_->saveLocalData("BindingUserData", c.binding);
    reply_ = c.reply;
    refuseWith_ = c.refuse;
    BoardSettingBindUser* s = status();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sentTo(InfoRoute), c.binding.empty() ? 0 : 1);
    if (!c.binding.empty()) {
      EXPECT_EQ(sent_.back().body, json({{"cuid", c.binding}}));
    }
    // Once a query was sent, only a bound record leaves the entry off. A missing record and a
    // server error count as not bound, so the player can still try to bind.
    EXPECT_EQ(s->accountPasswordButton_->interactable(), c.entryInteractive);
    EXPECT_EQ(s->bindingState_->activeSelf(), c.marked);
    EXPECT_EQ(caption(s->accountPasswordButton_), c.marked ? "已绑定" : "账号密码");
    EXPECT_EQ(s->userNameTxt_->text(), c.marked ? "alice" : "未绑定");
    EXPECT_FALSE(s->busy);
  }
}

TEST_F(AccountBoardsTest, ThePasswordChangeActsOnlyOnTheBoundNameTheServerGave) {
  gm_->saveLocalData("BindingUserData", "key-1");
  // This reply carries no name, so the change button has nothing to act on and the tap must open
  // no board.
  reply_ = {{"accountDevInfo", {{"isBindAccountPassword", 0}}}};
  BoardSettingBindUser* s = status();
  tap(s->changePasswordButton_);
  frame();
  EXPECT_EQ(board<BoardBindUserNewPassword>(), nullptr) << "the layout's text is no account name";

  // The same board is used again: refreshData repeats the query, and with the name from the new
  // reply the tap opens the next board.
  reply_ = bound("alice");
  s->refreshData();
  idle();
  tap(s->changePasswordButton_);
  frame();
  auto* change = board<BoardBindUserNewPassword>();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->accountName_, "alice");

  // The two entries differ only in their outer spaces, so they count as equal, and the body
  // checked below holds the trimmed text.
  type(change->passwordText_, " new-pw ");
  type(change->verifyPasswordText_, "new-pw");
  // A refusal has to leave the board open and not busy, since the retry taps the same button with
  // the same text.
  refuseWith_ = 2306;
  tap(change->registerButton_);
  idle();
  EXPECT_EQ(toast(), "修改密码失败!");
  EXPECT_FALSE(change->busy);
  // The script tests refuseWith_ before reply_, so the code must go back to 0 or the retry would
  // fail too.
  refuseWith_ = 0;
  reply_ = json::object();
  tap(change->registerButton_);
  idle();
  EXPECT_EQ(toast(), "修改密码成功!");
  EXPECT_EQ(sent_.back().body, json({{"userName", "alice"}, {"userPassword", "new-pw"}}));
  EXPECT_EQ(board<BoardBindUserNewPassword>(), nullptr);
}

TEST_F(AccountBoardsTest, BindingMarksTheNameOnAnErrorAndOnSuccessRefreshesTheStatus) {
  gm_->saveLocalData("BindingUserData", "key-1");
  reply_ = {{"accountDevInfo", {{"isBindAccountPassword", 0}}}};
  BoardSettingBindUser* s = status();
  tap(s->accountPasswordButton_);
  frame();
  auto* bind = board<BoardBindUserAccountPassword>();
  ASSERT_NE(bind, nullptr);
  type(bind->userNameText_, "  alice ");
  type(bind->passwordText_, "secret-pw");
  type(bind->verifyPasswordText_, "nope");
  tap(bind->registerButton_);
  frame();
  EXPECT_EQ(toast(), "重复密码不一致!");
  EXPECT_FALSE(bind->busy);

  type(bind->verifyPasswordText_, "secret-pw ");
  refuseWith_ = 1014;
  tap(bind->registerButton_);
  idle();
  EXPECT_FALSE(bind->busy);
  // This refusal is shown by colouring the image of the name field red. GuestUser stays unwritten,
  // because nothing was bound.
  EXPECT_EQ(bind->userNameText_->object().getComponent<engine::Image>()->color(), engine::Color::red());
  EXPECT_EQ(gm_->getLocalData("GuestUser"), "");

  refuseWith_ = 0;
  // The script gives this same reply to every route except the gate, so it answers both the bind
  // request and the status query after it.
  reply_ = bound("alice");
  tap(bind->registerButton_);
  idle();
  // Success starts a second request, the status query, so the queue has to run empty once more.
  idle();
  EXPECT_EQ(toast(), "绑定成功!");
  EXPECT_EQ(board<BoardBindUserAccountPassword>(), nullptr);
  EXPECT_EQ(gm_->getLocalData("GuestUser"), "1");
  EXPECT_EQ(sentTo(InfoRoute), 2) << "the status board asked again";
  EXPECT_EQ(s->userNameTxt_->text(), "alice");
  // The status query is the last entry, so the bind request is the one before it.
  const json sentBind = sent_[sent_.size() - 2].body;
  EXPECT_EQ(sentBind, json({{"userName", "alice"}, {"userPassword", "secret-pw"}}));
  EXPECT_FALSE(log_.contains("secret-pw"));
  EXPECT_FALSE(log_.contains("kept-nowhere"));
}

TEST_F(AccountBoardsTest, ASwitchStoresTheNewBindingAndLandsInTheLogonScene) {
  gm_->saveLocalData("BindingUserData", "old-key");
  auto* sw = open<BoardChangeUserAccountPassword>();
  type(sw->userNameText_, "alice");
  type(sw->passwordText_, "");
  tap(sw->changeButton_);
  frame();
  EXPECT_EQ(toast(), "密码为空!");
  EXPECT_TRUE(sent_.empty());

  type(sw->passwordText_, " pw ");
  // A request can succeed and still name no account, with cuid absent or empty. Both replies have
  // to keep the stored key, or the binding in use would be overwritten with nothing.
  for (const json& reply : {json::object(), json({{"cuid", ""}})}) {
    reply_ = reply;
    tap(sw->changeButton_);
    idle();
    // After a success the scene changes within the same 0.2 seconds, so this wait would expose a
    // late change here.
    advance(0.2f);
    EXPECT_FALSE(sw->busy) << reply.dump();
    EXPECT_EQ(gm_->getLocalData("BindingUserData"), "old-key") << "no account to go to: " << reply.dump();
    EXPECT_NE(board<BoardChangeUserAccountPassword>(), nullptr);
  }
  refuseWith_ = 2304;
  tap(sw->changeButton_);
  idle();
  EXPECT_EQ(gm_->getLocalData("BindingUserData"), "old-key");
  EXPECT_EQ(gm_->getLocalData("GuestUser"), "");

  refuseWith_ = 0;
  reply_ = {{"cuid", "new-key"}};
  tap(sw->changeButton_);
  idle();
  EXPECT_EQ(toast(), "切换成功!");
  EXPECT_EQ(sent_.back().body, json({{"userName", "alice"}, {"userPassword", "pw"}}));
  EXPECT_EQ(gm_->getLocalData("BindingUserData"), "new-key");
  EXPECT_EQ(gm_->getLocalData("GuestUser"), "1");
  advance(0.2f);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Logon);
  EXPECT_FALSE(log_.contains("new-key"));
}

TEST_F(AccountBoardsTest, TheAccountPlayerListLeavesOutThePlayersOwnRow) {
  // The player's own id is 7, so of the rows 3, 7 and 9 the middle one is dropped and the others
  // keep the server's order.
  gm_->playerData->setId(7);
  gm_->user = std::make_shared<LoginUserData>();
  gm_->user->channelId = "dev";
  auto row = [](int playerId, const char* name) {
    return json{{"accountId", 1}, {"areaId", 1},   {"playerId", playerId}, {"playerName", name},
                {"round", 12},    {"diamond", 40}, {"stars", 30}};
  };
  reply_ = {{"accountPlayers", {row(3, "Ann"), row(7, "Me"), row(9, "Bob")}}};
  auto* list = open<BoardSettingLoadAccountPlayer>();
  idle();
  ASSERT_EQ(sentTo("game.playerHandler.loadAccountPlayer"), 1);
  EXPECT_EQ(sent_.back().body, json({{"cuid", ""}, {"channelId", "dev"}}));
  auto rows = list->object().getComponentsInChildren<BoardSettingLoadAccountPlayerItem>(true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->nameTxt_->text(), "Ann");
  EXPECT_EQ(rows[1]->nameTxt_->text(), "Bob");
  EXPECT_EQ(rows[1]->roundTxt_->text(), "12");
  EXPECT_EQ(rows[1]->starsTxt_->text(), "30");
  EXPECT_EQ(rows[1]->diamondTxt_->text(), "40");
}

TEST_F(AccountBoardsTest, TheChoiceBoardAdvisesAndLeadsToBindingAndSwitching) {
  auto* choose = open<BoardSettingBindUserChoose>();
  EXPECT_EQ(choose->context_->text(), BoardSettingBindUserChoose::Advice);
  tap(choose->changeUserButton_);
  frame();
  auto* entry = board<BoardSettingChangeUser>();
  ASSERT_NE(entry, nullptr);
  tap(entry->accountPasswordButton_);
  frame();
  EXPECT_NE(board<BoardChangeUserAccountPassword>(), nullptr);
  // choose is tapped again after two more boards were opened from it, which works only because
  // opening them did not close it.
  tap(choose->bindUserButton_);
  frame();
  EXPECT_NE(board<BoardSettingBindUser>(), nullptr);
  EXPECT_NE(board<BoardSettingBindUserChoose>(), nullptr) << "each board stays open under the one it opens";
}

}  // namespace
}  // namespace accounttest
