// The busy board and the server-error board on the headless clock: when the
// spinner shows, the busy time-out, the automatic resends of a busy server,
// and what each code's button does with the failed request.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace apptest {
namespace {

using nlohmann::json;

// Runs a request's failures from end to end without a network: send() queues a request, the script
// passed to connect() decides its answer, a failure brings up the error board, and a press of its
// button resends the request, answers it with an error code or drops it. connect() has to come
// before send(), since the client must first learn a connector from the gate. Game time moves only
// when a test steps frames, so delays are checked by counting them. replies_ stays empty until a
// request's callback has run.
class ServerErrorsTest : public AppTest {
 protected:
  // The client knows a connector and runs every request through the script.
  void connect(Script script) {
    // The script goes in before the gate is asked, because the gate query itself already travels
    // through the scripted connection. The address given next is not used by that connection.
    useScript(script);
    client_->ConnectGate("127.0.0.1", 1);
    // Waiting for an idle client keeps the gate query from overlapping the test's own requests. A
    // failed ASSERT leaves only this helper, so the calling test would still go on.
    ASSERT_TRUE(until([&] { return client_->isConnectGateOK() && !client_->busy(); }));
  }
  // Queues one request whose callback keeps the reply.
  void send(const std::string& route = "game.debugHandler.echo") {
    client_->Enqueue(NSPomeloMessage(route, json::object(), [this](const json& r) { replies_.push_back(r); }));
  }
  // Replies in the order the callbacks ran. It belongs to the fixture, so startApplication() does
  // not empty it.
  std::vector<json> replies_;
};

// Calls the application's two request hooks directly, so the client has nothing in flight and only
// the timers are tested. The checks fall at 0.3 s, 0.6 s and 2.0 s, on both sides of the 0.5 s
// delay.
TEST_F(ServerErrorsTest, BusyBoardShowsHalfASecondAfterASendAndGoesWithTheAnswer) {
  NSPomeloMessage msg("game.debugHandler.echo", json::object());
  gm_->OnPomeloRequested(msg);
  advance(0.3f);
  EXPECT_EQ(busyBoard(), nullptr) << "an answer within 0.5 s shows no board";
  advance(0.3f);
  ASSERT_NE(busyBoard(), nullptr);
  // A second send while the board is up changes nothing.
  gm_->OnPomeloRequested(msg);
  advance(1.4f);
  EXPECT_NE(busyBoard(), nullptr);
  gm_->OnPomeloResponsed(msg);
  frame();
  EXPECT_EQ(busyBoard(), nullptr);
  // 16 s is longer than the 15 s time-out, so a timer that had survived the answer would have
  // opened the error board by now.
  advance(16.f);
  EXPECT_EQ(errorBoard(), nullptr) << "the answer cancelled the time-out";
}

TEST_F(ServerErrorsTest, UnansweredRequestTurnsIntoCode300FifteenSecondsAfterTheBoard) {
  int sends = 0;
  connect([&](const std::string& route, const json&) {
    if (route == NSPomeloManager::gateRoute) return Outcome{gateReply()};
    ++sends;
    // An outcome with neither reply nor failure makes the connection skip the callback, so the
    // request stays open until the busy time-out.
    return Outcome::stall();
  });
  send();
  frame();
  ASSERT_EQ(sends, 1);
  // The time-out is due 0.5 + 15 = 15.5 s after the send. This stops near 15.3 s and the next
  // advance near 15.7 s, which leaves room for frame rounding on both sides.
  advance(0.5f + 14.8f);
  EXPECT_NE(busyBoard(), nullptr);
  EXPECT_EQ(errorBoard(), nullptr);
  advance(0.4f);
  EXPECT_EQ(busyBoard(), nullptr);
  BoardServerError* board = errorBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->code(), 300);
  EXPECT_EQ(board->buttonLabel(), "重试");
  board->button_->press();
  frame();
  EXPECT_EQ(sends, 2) << "OK sends the same request again";
  EXPECT_EQ(errorBoard(), nullptr);
}

TEST_F(ServerErrorsTest, BusyServerIsAskedAgainThreeTimesWithGrowingDelaysThenThePlayer) {
  std::vector<float> sendTimes;
  connect([&](const std::string& route, const json&) {
    if (route == NSPomeloManager::gateRoute) return Outcome{gateReply()};
    // Engine time instead of wall time, so the gaps do not depend on how fast the machine runs.
    sendTimes.push_back(engine::Time::time());
    return Outcome::fail(serverCode(300));
  });
  send();
  advance(12.f);
  // Must be an ASSERT: the entries 0 to 3 are read right below. Only the growth of the gaps is
  // checked, not their lengths.
  ASSERT_EQ(sendTimes.size(), 4u) << "the first send and three automatic resends";
  const float first = sendTimes[1] - sendTimes[0], second = sendTimes[2] - sendTimes[1],
              third = sendTimes[3] - sendTimes[2];
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  BoardServerError* board = errorBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->code(), 300);
  EXPECT_TRUE(replies_.empty());
  // The player's retry starts a fresh round of automatic resends.
  board->button_->press();
  advance(12.f);
  // 4 sends before the press and 4 after it: the retry itself and three more automatic resends.
  EXPECT_EQ(sendTimes.size(), 8u);
}

TEST_F(ServerErrorsTest, ConnectFailureClearsTheLoginFlagAndOffersARetry) {
  int sends = 0;
  connect([&](const std::string& route, const json&) {
    if (route == NSPomeloManager::gateRoute) return Outcome{gateReply()};
    // Only the first send fails; the second gets a sealed reply. That lets the test see the retry
    // deliver an answer to the original callback.
    if (++sends == 1) return Outcome::fail(std::make_exception_ptr(NSTimeoutException()));
    return Outcome{sealed({{"ok", 1}})};
  });
  // Set by hand, as no login runs here. It has to be cleared by the failure itself, before the
  // button is pressed.
  gm_->isLogining = true;
  send();
  advance(0.1f);
  EXPECT_FALSE(gm_->isLogining);
  BoardServerError* board = errorBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->code(), 475);
  EXPECT_EQ(board->buttonLabel(), "重试");
  board->button_->press();
  // No frame runs between the press and this call, so the board pointer is not used past the next
  // step. If the second tap counted, sends would reach 3.
  board->Click();  // a second tap of the same board decides nothing more
  advance(0.1f);
  EXPECT_EQ(sends, 2);
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0]["ok"], 1);
}

// What the board's button does with a request that failed with each code.
struct Decision {
  int code;
  const char* label;
  bool resent;      // the same request went out again
  bool answered;    // the caller got {"errorCode": code}
  bool toLogon;     // the logon scene is loaded
  bool boardStays;  // left to the scene change
};

// Each row runs on a fresh application. For 603, for example, sends stays 1, the callback gets
// {"errorCode": 603} and the scene becomes Logon; for 500 sends becomes 2 and no callback runs.
TEST_F(ServerErrorsTest, EachCodeDecidesTheRequestsFate) {
  const Decision table[] = {
      {475, "重试", true, false, false, false},  {476, "重试", true, false, false, false},
      {500, "确定", true, false, false, false},  {300, "重试", true, false, false, false},
      {603, "确定", false, true, true, true},    {604, "确定", false, true, true, true},
      {1014, "确定", false, true, false, false}, {4000, "确定", false, true, false, false},
  };
  for (const Decision& d : table) {
    SCOPED_TRACE(d.code);
    startApplication();
    replies_.clear();
    int sends = 0;
    // The codes 475, 476 and 4000 are derived from the exception's type; the others are carried by
    // the server exception itself.
    std::exception_ptr failure = d.code == 475    ? std::make_exception_ptr(NSTimeoutException())
                                 : d.code == 476  ? std::make_exception_ptr(NSSocketException("lost"))
                                 : d.code == 4000 ? std::make_exception_ptr(std::runtime_error("other"))
                                                  : serverCode(d.code);
    connect([&](const std::string& route, const json&) {
      if (route == NSPomeloManager::gateRoute) return Outcome{gateReply()};
      ++sends;
      return Outcome::fail(failure);
    });
    // Start values that differ from the result of a return to logon, so both a change and the lack
    // of one can be seen below.
    gm_->lastShowBoard = "BoardStar";
    gm_->setCurrentSceneLevel(NSSceneType::Community);
    send();
    frame();
    frame();
    ASSERT_EQ(sends, 1);
    // A 300 does not open the board at once but schedules a resend. That resend is cancelled, so a
    // second send can only come from the button.
    if (d.code == 300) {
      // Past the automatic resends.
      gm_->cancelInvoke(GameManager::autoResendName);
      gm_->showServerError(300);
    }
    BoardServerError* board = errorBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->code(), d.code);
    EXPECT_EQ(board->buttonLabel(), d.label);
    // Taken while the board is alive. The handle turns false once the board is gone, whereas the
    // raw pointer could not be tested then.
    engine::Handle<BoardServerError> handle(board);
    board->button_->press();
    frame();
    frame();
    EXPECT_EQ(sends, d.resent ? 2 : 1);
    if (d.answered) {
      ASSERT_EQ(replies_.size(), 1u);
      EXPECT_EQ(replies_[0]["errorCode"], d.code);
    } else {
      EXPECT_TRUE(replies_.empty());
    }
    EXPECT_EQ(gm_->CurrentSceneLevel(), d.toLogon ? NSSceneType::Logon : NSSceneType::Community);
    if (d.toLogon) {
      EXPECT_TRUE(gm_->lastShowBoard.empty());
    } else {
      EXPECT_FALSE(static_cast<bool>(handle)) << "the board closes itself";
    }
  }
}

// Two stalled requests, so that the button has to clear both the one in flight and the one behind
// it. Neither callback runs, unlike with 603 and 604, where the caller is told the code.
TEST_F(ServerErrorsTest, ServerListFailureDropsEveryRequestAndReturnsToLogon) {
  connect([&](const std::string& route, const json&) {
    if (route == NSPomeloManager::gateRoute) return Outcome{gateReply()};
    return Outcome::stall();
  });
  send();
  send();
  frame();
  BoardServerError* board = gm_->showServerError(478);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->buttonLabel(), "确定");
  board->button_->press();
  frame();
  EXPECT_FALSE(client_->busy());
  EXPECT_EQ(client_->queuedCount(), 0u);
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Logon);
  EXPECT_TRUE(replies_.empty());
}

TEST_F(ServerErrorsTest, CodeZeroKeepsTheTemplateLabelAndTheTextComesFromTheStatusCodes) {
  BoardServerError* board = gm_->showServerError(0);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->buttonLabel(), "确定");
  board->setCode(700);
  EXPECT_EQ(board->text_->text(), NSStatusCode::messageByCode(700));
  // Guards the comparison above, which would also hold if both texts were empty.
  EXPECT_FALSE(board->text_->text().empty());
}

}  // namespace
}  // namespace apptest
