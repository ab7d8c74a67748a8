/*
 * Opens boards and toasts on a running canvas and checks what a player would notice: which
 * callback ran, which sounds played, what stands in front and when an object goes. Time passes
 * only where a test steps frames, so a check made before the next step sees the state within the
 * same frame. Raw pointers drive a board, while a handle tells whether it still exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "framework/ui/BoardConfirmTemp.h"
#include "framework/ui/NSMaskBehaviour.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "UiTestSupport.h"

namespace fwui::test {

using CommonBoardsTest = UiTest;

TEST_F(CommonBoardsTest, ConfirmAnswersOnceForTwoClicksInOneFrame) {
  auto* board = canvas_->show<BoardConfirmTemp>();
  ASSERT_NE(board, nullptr);
  int confirmed = 0, cancelled = 0;
  board->OnConfirm = [&] { ++confirmed; };
  board->OnCancel = [&] { ++cancelled; };
  frames(1);
  engine::Handle<BoardConfirmTemp> handle(board);
  // The OK button sits left of the panel's centre, below the question.
  engine::Vector2 ok = screen({-110.f, -95.f});
  engine::EventSystem::shared().click(ok);
  engine::EventSystem::shared().click(ok);
  // No frame has run since the first click, so the board still exists and has to refuse both the
  // second click and this cancel. The first answer wins: one confirm, no cancel and one tap sound.
  board->OnCancelClick();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(count(app().soundEffects, "Audio/tap_button"), 1);
  EXPECT_EQ(count(app().soundEffects, "Audio/closeBoard"), 0);
  EXPECT_TRUE(handle);  // removed at the end of the frame
  frames(1);
  EXPECT_FALSE(handle);
}

TEST_F(CommonBoardsTest, ConfirmWithoutAnActionStillPlaysAndCloses) {
  auto* board = canvas_->show<BoardConfirmTemp>();
  engine::Handle<BoardConfirmTemp> handle(board);
  board->okButton_->press();
  frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(app().soundEffects, std::vector<std::string>{"Audio/tap_button"});
}

// Unlike a confirm, which keeps the handle valid until the frame ends, a cancel turns it false
// within the press; no frame is stepped here.
TEST_F(CommonBoardsTest, CancelPlaysTheCloseSoundAndDestroysAtOnce) {
  auto* board = canvas_->show<BoardConfirmTemp>();
  int cancelled = 0;
  board->OnCancel = [&] { ++cancelled; };
  engine::Handle<BoardConfirmTemp> handle(board);
  board->cancelButton_->press();
  // Still in memory until the end of the frame: a second answer is refused.
  board->OnCancelClick();
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(app().soundEffects, std::vector<std::string>{"Audio/closeBoard"});
}

TEST_F(CommonBoardsTest, ShowConfirmLeavesTheAnswer) {
  for (bool yes : {true, false}) {
    // Preset to the opposite, so an answer that is never written fails the last check in both
    // passes.
    canvas_->lastConfirm = !yes;
    // The task runs to its first wait inside startTask, which is why the board can be looked up
    // without a frame in between.
    engine::TaskHandle task = canvas_->startTask(canvas_->showConfirm("继续吗?"));
    auto* board = canvasObject_->getComponentInChildren<BoardConfirmTemp>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text_->text(), "继续吗?");
    frames(2);
    EXPECT_FALSE(task.done());
    (yes ? board->okButton_ : board->cancelButton_)->press();
    frames(2);
    EXPECT_TRUE(task.done());
    EXPECT_EQ(canvas_->lastConfirm, yes);
  }
}

TEST_F(CommonBoardsTest, BuyEnergyQuestionIsFilledIn) {
  canvas_->showBuyEnergyConfirmBoard();
  auto* board = canvasObject_->getComponentInChildren<BoardConfirmTemp>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->text_->text(), "体力不足, 你要花费50钻石购买120点体力吗?\n(今天已经购买1次)");
}

TEST_F(CommonBoardsTest, ToastFadesOverItsLastHalfSecondAndGoesAtTwoSeconds) {
  canvas_->showSingletonMessage("你好");
  BoardCommonFloatMessage* toast = canvas_->toast();
  ASSERT_NE(toast, nullptr);
  engine::Handle<BoardCommonFloatMessage> handle(toast);
  EXPECT_EQ(toast->message(), "你好");
  // The fade is only about to begin after 30 steps. After 35, half of the last half second is
  // left: (2.0 - 1.75) / 0.5 = 0.5. After 39 the toast still lives, at 1.95 s. The checks stand on
  // both sides of 2.0 s, not on it, since adding 0.05f many times is not exact.
  frames(30, 0.05f);  // 1.5 s
  EXPECT_FLOAT_EQ(toast->canvasGroup_->alpha(), 1.f);
  frames(5, 0.05f);  // 1.75 s
  EXPECT_NEAR(toast->canvasGroup_->alpha(), 0.5f, 1e-3f);
  frames(4, 0.05f);
  ASSERT_TRUE(handle);
  frames(2, 0.05f);  // past 2.0 s
  EXPECT_FALSE(handle);
  // The canvas must forget the destroyed toast, or the next message would go to an object that is
  // gone.
  EXPECT_EQ(canvas_->toast(), nullptr);
  // The next message opens a new one.
  canvas_->showSingletonMessage("再来");
  ASSERT_NE(canvas_->toast(), nullptr);
  EXPECT_EQ(canvas_->toast()->message(), "再来");
}

TEST_F(CommonBoardsTest, ANewTextReusesTheToastAndRestartsItsTime) {
  canvas_->showSingletonMessage("one");
  engine::Handle<BoardCommonFloatMessage> first(canvas_->toast());
  frames(20, 0.05f);  // 1 s
  canvas_->showSingletonMessage("two");
  EXPECT_EQ(canvas_->toast(), first.get());
  EXPECT_EQ(first->message(), "two");
  EXPECT_FLOAT_EQ(first->elapsed(), 0.f);
  // By now 1 + 1.9 = 2.9 s have passed since the toast opened, so it survives only because the
  // second text set its time back to zero. Three more steps bring it to 2.05 s after that text.
  frames(38, 0.05f);  // 1.9 s after the second text
  EXPECT_TRUE(first);
  frames(3, 0.05f);
  EXPECT_FALSE(first);
  // Only one toast was ever opened.
  int toasts = 0;
  for (engine::Transform* t : canvasTransform().children())
    if (t->object().getComponent<BoardCommonFloatMessage>()) ++toasts;
  EXPECT_EQ(toasts, 0);
}

TEST_F(CommonBoardsTest, AnEmptyToastShowsTheNotReadyText) {
  canvas_->showSingletonMessage("");
  ASSERT_NE(canvas_->toast(), nullptr);
  EXPECT_EQ(canvas_->toast()->message(), "[DEBUG ONLY]暂时不可用, 功能正在制作中");
}

TEST_F(CommonBoardsTest, TheToastBoxIs32WiderThanItsText) {
  canvas_->showSingletonMessage("A longer toast text");
  BoardCommonFloatMessage* toast = canvas_->toast();
  frames(10, 0.02f);
  float textWidth = toast->message_->rectTransform().rect().width;
  // Without this, a text that was never measured would pass, with a width of 0 and a box of 32.
  EXPECT_GT(textWidth, 50.f);
  EXPECT_NEAR(toast->rectTrans()->sizeDelta().x, textWidth + 32.f, 1e-3f);
  EXPECT_FLOAT_EQ(toast->rectTrans()->sizeDelta().y, 64.f);
  // The same text again: no new resize, but the time restarts.
  frames(10, 0.05f);
  canvas_->showSingletonMessage("A longer toast text");
  EXPECT_FLOAT_EQ(toast->elapsed(), 0.f);
}

TEST_F(CommonBoardsTest, CloseDestroysAtOnceWithItsSound) {
  engine::SceneObject* board = child("board");
  engine::Handle<engine::SceneObject> handle(board);
  NSUIExtend::CCClose(&board->transform());
  EXPECT_FALSE(handle);
  EXPECT_EQ(app().soundEffects, std::vector<std::string>{"Audio/closeBoard"});
}

TEST_F(CommonBoardsTest, ShowActivatesAndPutsInFront) {
  engine::SceneObject* board = child("board");
  // A second child, so that coming to the front shows: the board starts behind it and must end at
  // index 1.
  child("other");
  board->setActive(false);
  NSUIExtend::CCShow(&board->transform(), true);
  EXPECT_TRUE(board->activeSelf());
  EXPECT_EQ(board->transform().siblingIndex(), 1);
  EXPECT_FLOAT_EQ(board->transform().localScale().z, 0.5f);
  frames(12);
  EXPECT_FLOAT_EQ(board->transform().localScale().x, 1.f);
}

TEST_F(CommonBoardsTest, TheToastStandsInFrontOfEveryBoardOpenedBeforeOrAfterIt) {
  // Makes a masking board available to show under the board folder and its type name.
  engine::Templates::shared().add(std::string(NSUICanvas::BoardFolder) + "NSMaskBehaviour",
                                  [](engine::Transform* parent) {
                                    engine::SceneObject* o = NSUIBuild::fill("Hiding", parent);
                                    o->addComponent<NSMaskBehaviour>();
                                    return o;
                                  });
  engine::SceneObject* lobby = child("lobby");
  ASSERT_NE(canvas_->show<NSMaskBehaviour>(), nullptr);  // a board open before the toast
  canvas_->showSingletonMessage("钻石不足!");
  BoardCommonFloatMessage* toast = canvas_->toast();
  ASSERT_NE(toast, nullptr);
  // The last sibling is drawn over the others. The count is read on each call because the cases
  // keep adding children.
  auto inFront = [&] { return toast->transform().siblingIndex() == canvasTransform().childCount() - 1; };
  EXPECT_TRUE(inFront());

  // Boards that come after it: opened plainly, popped in, and put last by code of their own.
  struct Later {
    const char* how;
    std::function<void()> open;
  };
  // The last case bypasses the canvas's own show methods, so the toast has to come back in front
  // during the frames that follow.
  const std::vector<Later> later = {
      {"show", [&] { canvas_->show<NSMaskBehaviour>(); }},
      {"showScale", [&] { canvas_->showScale<NSMaskBehaviour>(); }},
      {"a child made last", [&] { child("own")->transform().setAsLastSibling(); }},
  };
  for (const Later& l : later) {
    SCOPED_TRACE(l.how);
    l.open();
    frames(3);  // a stacking pass among them
    EXPECT_TRUE(inFront());
    EXPECT_TRUE(toast->object().activeInHierarchy()) << "the front hiding board does not hide the toast";
    EXPECT_EQ(toast->message(), "钻石不足!");
  }
  EXPECT_FALSE(lobby->activeSelf()) << "what lies behind the front hiding board is still hidden";

  // A second text reuses the toast, still in front.
  canvas_->show<NSMaskBehaviour>();
  // No frame runs between opening this board and the check, so the toast has to be in front
  // without waiting for a stacking pass.
  canvas_->showSingletonMessage("付费成功!");
  EXPECT_EQ(canvas_->toast(), toast);
  EXPECT_TRUE(inFront());
}

}  // namespace fwui::test
