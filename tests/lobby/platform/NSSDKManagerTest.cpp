// The native bridge's game side: the message table (events, stored texts and
// log lines, with the proof of purchase masked), events without handlers,
// answers delivered at the start of a frame in arrival order, the partner
// payment request, a failing native call, and the bindings the application
// object makes when it is created.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "lobby/platform/NativeBridgeBindings.h"
#include "lobby/platform/NSSDKManager.h"
#include "lobby/platform/SDKIOSManager.h"
#include "tests/app/errors/AppTestSupport.h"

namespace {

using apptest::AppTest;

// Drives one NSSDKManager inside a started application, with a scripted bridge standing in for the
// native side. Messages reach the manager either straight through UserExternalCall, which handles
// them at once, or through NativeBridge::deliver, which holds them until the next frame(). The
// results are read back from raised_, the manager's stored texts, the captured log, the calls the
// bridge recorded and the toasts of gm_. The bridge has to be installed before the base set-up,
// because starting the application already calls it. Tests that use recordEvents() replace the
// application's own handlers and so see none of their effects.
class NSSDKManagerTest : public AppTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::ScriptedNativeBridge>();
    // Ownership moves into install() on the next line, so bridge_ is only a non-owning pointer for
    // scripting answers and reading calls.
    bridge_ = owned.get();
    engine::NativeBridge::install(std::move(owned));
    AppTest::SetUp();
    // Read only after the base set-up, which starts the application that holds the manager.
    sdk_ = NSSDKManager::current();
  }
  void TearDown() override {
    AppTest::TearDown();
    engine::NativeBridge::setReceiver({});
    engine::NativeBridge::install(nullptr);
    // The queue is shared by the whole process, so a message left in it would otherwise run in a
    // later test. Draining comes last, once the receiver and the bridge have been taken away.
    engine::MainThreadQueue::shared().drain();
  }
  // Every one of the 17 events records its name when raised.
  void recordEvents() {
    // Pointers to members let one loop assign all the events. A new event needs a row here, or
    // tests that compare raised_ will not notice it.
    const std::pair<const char*, NSSDKManager::Event NSSDKManager::*> events[] = {
        {"OnInitSuccess", &NSSDKManager::OnInitSuccess},
        {"OnInitFail", &NSSDKManager::OnInitFail},
        {"OnLoginSuccess", &NSSDKManager::OnLoginSuccess},
        {"OnLoginNoNeedSuccess", &NSSDKManager::OnLoginNoNeedSuccess},
        {"OnLoginFail", &NSSDKManager::OnLoginFail},
        {"OnExitPage", &NSSDKManager::OnExitPage},
        {"OnQuit", &NSSDKManager::OnQuit},
        {"OnLogoutSuccess", &NSSDKManager::OnLogoutSuccess},
        {"OnLogoutFail", &NSSDKManager::OnLogoutFail},
        {"OnAccountSwitchSuccess", &NSSDKManager::OnAccountSwitchSuccess},
        {"OnAccountSwitchFail", &NSSDKManager::OnAccountSwitchFail},
        {"OnPayFailed", &NSSDKManager::OnPayFailed},
        {"OnPaySuccess", &NSSDKManager::OnPaySuccess},
        {"OnPayCancel", &NSSDKManager::OnPayCancel},
        {"OnOpenQQFailed", &NSSDKManager::OnOpenQQFailed},
        {"OnWeChatUninstalled", &NSSDKManager::OnWeChatUninstalled},
        {"OnIDFA", &NSSDKManager::OnIDFA},
    };
    for (const auto& [name, field] : events) {
      // The handler keeps its own copy of the name; a C++17 lambda cannot capture a structured
      // binding directly.
      std::string n = name;
      // Overwrites whatever the application had bound to the event, so gm_ no longer reacts to it
      // in this test.
      sdk_->*field = [this, n] { raised_.push_back(n); };
    }
  }

  engine::ScriptedNativeBridge* bridge_ = nullptr;
  NSSDKManager* sdk_ = nullptr;
  std::vector<std::string> raised_;
};

TEST_F(NSSDKManagerTest, MessageTable) {
  // The two stored texts are the values expected after the message; an "old-" value means the
  // message must leave that text alone. Each entry of logged must appear in the log, and no entry
  // of notLogged may.
  struct Case {
    std::string msg;
    std::vector<std::string> events;
    std::string appleTransaction, iosidfa;
    std::vector<std::string> logged, notLogged;
  };
  // A message is a code, optionally followed by "$" and a payload. "20$abc" stores abc as the
  // receipt and logs it as 20$***, while "25$X1$X2" stores only X1, the part up to the next "$".
  // Without a payload, "20" and "25" still raise their event but keep the old text. A code must be
  // a whole number: "2x", " 20" with its leading space and 99999999999, too large for a 32-bit
  // int, give no code line, and the payload of the first two still stays out of the log. "-1" does
  // parse, but matches no event.
  const Case cases[] = {
      {"20$abc",
       {"OnPaySuccess"},
       "abc",
       "old-idfa",
       {"UserExternalCall msg:20$***", "UserExternalCall code:20", "UserActionResultCode.kPaySuccess:20$***"},
       {"abc"}},
      {"20", {"OnPaySuccess"}, "old-receipt", "old-idfa", {"UserActionResultCode.kPaySuccess:20"}, {}},
      {"25$X1$X2",
       {"OnIDFA"},
       "old-receipt",
       "X1",
       {"UserExternalCall msg:25$X1$X2", "UserActionResultCode.kIDFA", "iosidfa:X1"},
       {"iosidfa:X1$"}},
      {"25", {"OnIDFA"}, "old-receipt", "old-idfa", {"UserActionResultCode.kIDFA"}, {"iosidfa:"}},
      {"24$x",
       {},
       "old-receipt",
       "old-idfa",
       {"UserActionResultCode.kWeChatInstalled", "UserExternalCall msg:24$x"},
       {}},
      {"23", {}, "old-receipt", "old-idfa", {"UserExternalCall code:23"}, {"UserActionResultCode"}},
      {"3", {}, "old-receipt", "old-idfa", {"UserExternalCall code:3"}, {"UserActionResultCode"}},
      {"abc", {}, "old-receipt", "old-idfa", {"UserExternalCall msg:abc"}, {"UserExternalCall code:"}},
      {"", {}, "old-receipt", "old-idfa", {"UserExternalCall msg:"}, {"UserExternalCall code:"}},
      {"2x$secret", {}, "old-receipt", "old-idfa", {"UserExternalCall msg:2x$***"}, {"secret", "code:"}},
      {" 20$r", {}, "old-receipt", "old-idfa", {}, {"code:", "$r"}},
      {"0",
       {"OnInitSuccess"},
       "old-receipt",
       "old-idfa",
       {"UserActionResultCode.kInitSuccess://初始化SDK成功回调"},
       {}},
      {"1", {"OnInitFail"}, "old-receipt", "old-idfa", {"UserActionResultCode.kInitFail://初始化SDK失败回调"}, {}},
      {"2", {"OnLoginSuccess"}, "old-receipt", "old-idfa", {"UserActionResultCode.kLoginSuccess://登陆成功回调"}, {}},
      {"19$why", {"OnPayFailed"}, "old-receipt", "old-idfa", {"UserActionResultCode.kPayFailed"}, {}},
      {"21", {"OnPayCancel"}, "old-receipt", "old-idfa", {"UserActionResultCode.kPayCancel"}, {}},
      {"22", {"OnOpenQQFailed"}, "old-receipt", "old-idfa", {"UserActionResultCode.kOpenQQFailed"}, {}},
      {"-1", {}, "old-receipt", "old-idfa", {"UserExternalCall code:-1"}, {"UserActionResultCode"}},
      {"99999999999", {}, "old-receipt", "old-idfa", {}, {"code:"}},
  };
  recordEvents();
  for (const Case& c : cases) {
    SCOPED_TRACE("message \"" + c.msg + "\"");
    // One manager serves all the rows, so both texts are preset each time; otherwise a value left
    // by an earlier row could pass for this row's result.
    sdk_->appleTransaction = "old-receipt";
    sdk_->iosidfa = "old-idfa";
    raised_.clear();
    log_.clear();
    sdk_->UserExternalCall(c.msg);
    EXPECT_EQ(raised_, c.events);
    EXPECT_EQ(sdk_->getAppleTransaction(), c.appleTransaction);
    EXPECT_EQ(sdk_->getIOSIDFA(), c.iosidfa);
    for (const auto& line : c.logged) EXPECT_TRUE(log_.contains(line)) << line;
    for (const auto& part : c.notLogged) EXPECT_FALSE(log_.contains(part)) << part;
  }
}

TEST_F(NSSDKManagerTest, EventWithoutHandlerIsSkipped) {
  // A fresh manager has only the application's five bindings; the others are unset.
  EXPECT_FALSE(sdk_->OnInitSuccess);
  EXPECT_FALSE(sdk_->OnLoginSuccess);
  // This is one of the five events the application binds, so it has to be emptied by hand to get
  // the case without a handler.
  sdk_->OnPaySuccess = nullptr;
  // Code 0 belongs to OnInitSuccess and code 20 to OnPaySuccess, both empty now; an exception from
  // either call would fail the test.
  sdk_->UserExternalCall("0");
  sdk_->UserExternalCall("20$proof");
  EXPECT_EQ(sdk_->getAppleTransaction(), "proof") << "the payload is kept even without a handler";
}

TEST_F(NSSDKManagerTest, AnswersArriveAtTheStartOfAFrameInArrivalOrder) {
  recordEvents();
  // The scripted answer to the request goes through the same queue as the messages of the thread
  // below, and is queued before them.
  bridge_->answerNext(engine::NativeBridge::kGetNewIDFA, "25$ID-1");
  sdk_->getNewIDFA();
  std::thread native([] {
    engine::NativeBridge::deliver("21");
    engine::NativeBridge::deliver("22");
  });
  // Joining first makes the arrival order certain: the IDFA answer, then 21, then 22.
  native.join();
  EXPECT_TRUE(raised_.empty()) << "nothing is handled off the frame";
  frame();
  EXPECT_EQ(raised_, (std::vector<std::string>{"OnIDFA", "OnPayCancel", "OnOpenQQFailed"}));
  EXPECT_EQ(sdk_->getIOSIDFA(), "ID-1");
}

TEST_F(NSSDKManagerTest, KeptAcrossScenesAndStillAnswered) {
  // The new scene holds nothing but a canvas, so the manager can only be found after the load if
  // it outlived the old scene.
  engine::SceneRegistry::shared().add(2, "Community", [] { makeCanvas(); });
  engine_->loadScene(2);
  frame();
  EXPECT_EQ(NSSDKManager::current(), sdk_);
  EXPECT_EQ(sdk_->object().name(), NSSDKManager::OBJ_NAME);
  engine::NativeBridge::deliver("25$after-load");
  frame();
  EXPECT_EQ(sdk_->getIOSIDFA(), "after-load");
}

TEST_F(NSSDKManagerTest, OutgoingCallsReachTheNativeEntryPoints) {
  // Starting the application has already called the bridge; without this the count of four and the
  // indexes below would be off.
  bridge_->clearCalls();
  sdk_->initSDK();
  sdk_->downloadNewVersion();
  sdk_->getNewIDFA();
  sdk_->addQQGroup("123456");
  const auto calls = bridge_->calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].entryPoint, "_initSDK");
  EXPECT_EQ(calls[1].entryPoint, "_downloadNewVersion");
  EXPECT_EQ(calls[2].entryPoint, "_getNewIDFA");
  EXPECT_EQ(calls[3].entryPoint, "_addQQGroup");
  EXPECT_EQ(calls[3].argument, "123456");
}

TEST_F(NSSDKManagerTest, PaymentRequest) {
  struct Case {
    double amount;
    std::string text;
  };
  // The float 0.99 widened to double is 0.99000000953674316..., and the text keeps 15 significant
  // digits of it. Whole amounts carry no decimal point.
  const Case amounts[] = {{6.0, "6"}, {static_cast<double>(0.99f), "0.990000009536743"}, {30.0, "30"}};
  for (const Case& a : amounts) EXPECT_EQ(NSSDKManager::amountText(a.amount), a.text);

  bridge_->clearCalls();
  // The quotes and the backslash must be escaped in the request, or parsing it below would throw.
  const std::string name = "A \"quoted\" \\ name";
  sdk_->payForVastrelIOS("cuid-secret", name, "http://127.0.0.1/notify", "3", "钻石礼包", "store.pack.3", "T-77",
                         static_cast<double>(0.99f));
  const auto calls = bridge_->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].entryPoint, "_payIOS");
  // ordered_json keeps the members in the order they were sent; plain json would sort them by key
  // and make the order check meaningless.
  const auto sent = nlohmann::ordered_json::parse(calls[0].argument);
  const std::vector<std::string> order = {"userId",      "userName",           "notiUrl", "productId",
                                          "productName", "iapProductIdentify", "markMsg", "productAmount"};
  std::vector<std::string> members;
  for (auto it = sent.begin(); it != sent.end(); ++it) {
    members.push_back(it.key());
    EXPECT_TRUE(it.value().is_string()) << it.key();
  }
  EXPECT_EQ(members, order);
  EXPECT_EQ(sent["userId"], "cuid-secret");
  EXPECT_EQ(sent["userName"], name);
  EXPECT_EQ(sent["productAmount"], "0.990000009536743");
  EXPECT_EQ(sent["markMsg"], "T-77");

  EXPECT_TRUE(log_.contains("payForVastrelIOS:{\"userId\":\"***\",\"userName\":"));
  EXPECT_TRUE(log_.contains("\"productId\":\"3\""));
  EXPECT_FALSE(log_.contains("cuid-secret")) << "the account id is never logged";
}

// Fails at each entry point and names it in the exception, so that the test can find that text in
// the log.
class ThrowingBridge : public engine::NativeBridge {
 public:
  void call(const std::string& entryPoint, const std::string&) override {
    throw std::runtime_error("no native entry point " + entryPoint);
  }
};

TEST_F(NSSDKManagerTest, AFailingNativeCallIsLogged) {
  // Replaces the bridge only after set-up, so the application's own start still ran against the
  // scripted one.
  engine::NativeBridge::install(std::make_unique<ThrowingBridge>());
  // The argument carries an account id, to show that the error line is built from the entry point
  // and the exception text and not from the argument.
  EXPECT_NO_THROW(SDKIOSManager::payIOS("{\"userId\":\"cuid-secret\"}"));
  EXPECT_NO_THROW(sdk_->getNewIDFA());
  EXPECT_TRUE(log_.contains("SDKIOSManager::_payIOS: no native entry point _payIOS", engine::LogLevel::Error));
  EXPECT_TRUE(log_.contains("SDKIOSManager::_getNewIDFA", engine::LogLevel::Error));
  EXPECT_FALSE(log_.contains("cuid-secret"));
}

TEST_F(NSSDKManagerTest, ApplicationObjectInitialisesAndBindsTheBridge) {
  // No clearCalls() here: the calls made while the application started are what is checked.
  const auto calls = bridge_->calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().entryPoint, "_initSDK") << "the bridge is initialised when the application starts";
  std::vector<std::string> names;
  for (const auto& b : NativeBridgeBindings::table()) names.push_back(b.event);
  // Comparing the vectors fixes the order of the table as well as its content.
  EXPECT_EQ(names,
            (std::vector<std::string>{"OnPayFailed", "OnPaySuccess", "OnPayCancel", "OnIDFA", "OnOpenQQFailed"}));

  // Each bound event reaches the application's handler.
  struct Case {
    std::string msg;
    std::string toast;  // empty: none
    bool paymentOver;
  };
  // Failure (19) and cancellation (21) show a toast and end the payment wait. 22 shows a toast but
  // leaves the wait alone, and 25 and 20 do neither; for 20 the handler's log line is checked
  // after the loop.
  const Case cases[] = {
      {"19", "付费失败!", true}, {"21", "付费取消!", true}, {"22", "跳转QQ失败，请检查是否安装QQ!", false},
      {"25$IDFA-9", "", false},  {"20$proof", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    gm_->isPaymentOver = false;
    // Toasts add up over the cases, so each case is judged by the growth of the list: one more, or
    // none.
    const size_t toasts = gm_->toasts().size();
    engine::NativeBridge::deliver(c.msg);
    frame();
    if (c.toast.empty()) {
      EXPECT_EQ(gm_->toasts().size(), toasts);
    } else {
      ASSERT_EQ(gm_->toasts().size(), toasts + 1);
      EXPECT_EQ(gm_->toasts().back(), c.toast);
      ASSERT_NE(gm_->canvas()->toast(), nullptr) << "shown on the canvas";
      EXPECT_EQ(gm_->canvas()->toast()->message_->text(), c.toast);
    }
    EXPECT_EQ(gm_->isPaymentOver, c.paymentOver);
  }
  EXPECT_TRUE(log_.contains("GameManager::OnPaySuccess"));
  EXPECT_EQ(sdk_->getIOSIDFA(), "IDFA-9");
  EXPECT_FALSE(sdk_->OnInitSuccess) << "every other event stays unset";
  EXPECT_FALSE(sdk_->OnWeChatUninstalled);
}

}  // namespace
