// The name and account boards against the local server: a paid name change
// and a name another player holds; binding a name and password, the same name
// refused for a second account, a wrong password, and a switch that lands in
// the logon scene so that the next login signs in to the first account.
#include <gtest/gtest.h>

#include "app/net/LoginRecords.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/account/BoardBindUserAccountPassword.h"
#include "lobby/account/BoardChangeUserAccountPassword.h"
#include "lobby/account/BoardSettingBindUser.h"
#include "lobby/name/BoardChangePlayerName.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

// The tests play whole account stories through the real boards and a local server, and then
// compare the device's stored values with the account the server holds. A second player is made by
// clearing the stored account key and restarting, so both players live one after the other in the
// same process. Every step waits until the client has nothing running or queued before its result
// is read. Refused requests are confirmed automatically, because they would otherwise not end.
class AccountServerTest : public DevServerRounds {
 protected:
  void SetUp() override {
    DevServerRounds::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself
    // before it touches client_.
    if (IsSkipped()) return;
    confirmErrors();
  }
  // The error board's confirmation: a refused request ends with its code on the record.
  void confirmErrors() {
    client_->OnError = [](const NSPomeloMessage*, std::exception_ptr) {
      // The confirmation is posted to the main thread's queue, so it runs after the error handler
      // has returned. The manager is looked up only then, and may be null.
      engine::MainThreadQueue::shared().post([] {
        if (auto* m = NSPomeloManager::current()) m->ClearErrorAndResponseMessage();
      });
    };
  }
  bool idle() {
    const bool ok = until([&] { return !client_->busy() && client_->queuedCount() == 0; });
    // Two frames follow the last reply so that the boards can react to it. The result tells only
    // whether the traffic ended, not whether the server agreed.
    frame();
    frame();
    return ok;
  }
  template <class B>
  B* open() {
    B* b = gm_->canvas()->showScale<B>();
    frame();
    return b;
  }
  static void type(const engine::Handle<engine::InputField>& f, const std::string& text) { f->setText(text); }
  // Raises the click event directly instead of sending a pointer click, which is why bindAs checks
  // interactable itself before it taps.
  static void tap(const engine::Handle<engine::Button>& b) { b->onClick.invoke(); }
  // A new device: nothing stored, a fresh visitor login.
  bool newDevice() {
    // The key has to go before the restart, or the login would sign in to the old account again.
    // The error handler is then set anew before the login sends anything.
    gm_->saveLocalData("BindingUserData", "");
    restart();
    confirmErrors();
    return login();
  }
  // Returns true for a refused name as well; callers have to look at the board and the stored name
  // to learn the outcome.
  bool rename(const std::string& name) {
    auto* change = open<BoardChangePlayerName>();
    type(change->userNameText_, name);
    tap(change->changeButton_);
    return idle();
  }
  void bindAs(const std::string& name, const std::string& password) {
    auto* status = open<BoardSettingBindUser>();
    // The status board's own requests have to end before its button can be judged.
    ASSERT_TRUE(idle());
    ASSERT_TRUE(status->accountPasswordButton_->interactable());
    tap(status->accountPasswordButton_);
    frame();
    auto* bind = board<BoardBindUserAccountPassword>();
    ASSERT_NE(bind, nullptr);
    type(bind->userNameText_, name);
    type(bind->passwordText_, password);
    type(bind->verifyPasswordText_, password);
    tap(bind->registerButton_);
    ASSERT_TRUE(idle());
    // The first wait ends with two frames in which a reply may start another request; this one
    // waits for that too.
    ASSERT_TRUE(idle());
  }
};

TEST_F(AccountServerTest, APaidNameChangeAndANameAnotherPlayerHolds) {
  ASSERT_TRUE(login());
  seed([](nlohmann::json& a) { a["diamond"] = 300; });
  // The board checks the diamonds in the client's record while the server charges its own account,
  // so both are set to 300. After the charge the client reads 0.
  gm_->playerData->diamond = 300;
  ASSERT_TRUE(rename("Ann"));
  EXPECT_EQ(gm_->getLocalData("LocalPlayerName"), "Ann");
  EXPECT_EQ(gm_->playerData->name, "Ann");
  EXPECT_EQ(gm_->playerData->diamond, 0) << "the server's charge arrives with the totals";
  advance(0.2f);
  EXPECT_EQ(board<BoardChangePlayerName>(), nullptr);

  ASSERT_TRUE(newDevice());
  seed([](nlohmann::json& a) { a["diamond"] = 300; });
  gm_->playerData->diamond = 300;
  ASSERT_TRUE(rename("Ann"));
  EXPECT_NE(board<BoardChangePlayerName>(), nullptr) << "refused: the board stays";
  EXPECT_EQ(gm_->getLocalData("LocalPlayerName"), "");
  // The refused change cost the second player nothing on the server.
  EXPECT_EQ(account()["diamond"], 300);
}

TEST_F(AccountServerTest, ABoundAccountIsReachedFromAnotherDeviceByItsNameAndPassword) {
  ASSERT_TRUE(login());
  const int first = gm_->user->accountId;
  const std::string firstKey = gm_->getLocalData("BindingUserData");
  bindAs("alice", "pw-one");
  auto* status = board<BoardSettingBindUser>();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->userNameTxt_->text(), "alice");
  EXPECT_TRUE(status->bindingState_->activeSelf());
  EXPECT_FALSE(status->accountPasswordButton_->interactable());
  EXPECT_EQ(gm_->getLocalData("GuestUser"), "1");

  ASSERT_TRUE(newDevice());
  ASSERT_NE(gm_->user->accountId, first);
  // The server refuses this binding, yet the checks inside bindAs still pass, as they cover only
  // the traffic and the button.
  bindAs("alice", "pw-two");
  auto* bind = board<BoardBindUserAccountPassword>();
  ASSERT_NE(bind, nullptr) << "the name is bound to the first account";
  EXPECT_EQ(bind->userNameText_->object().getComponent<engine::Image>()->color(), engine::Color::red());

  const std::string secondKey = gm_->getLocalData("BindingUserData");
  auto* sw = open<BoardChangeUserAccountPassword>();
  type(sw->userNameText_, "alice");
  type(sw->passwordText_, "pw-two");
  tap(sw->changeButton_);
  ASSERT_TRUE(idle());
  EXPECT_EQ(gm_->getLocalData("BindingUserData"), secondKey) << "a wrong password switches nothing";
  // The leading blank does not stop the password from matching.
  type(sw->passwordText_, " pw-one");
  tap(sw->changeButton_);
  ASSERT_TRUE(idle());
  advance(0.2f);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Logon);
  // The switch works by putting the first account's key back in the store, and the login below
  // then uses it.
  EXPECT_EQ(gm_->getLocalData("BindingUserData"), firstKey);

  ASSERT_TRUE(login());
  EXPECT_EQ(gm_->user->accountId, first) << "the next login signs in to the bound account";
}

}  // namespace
}  // namespace roundstest
