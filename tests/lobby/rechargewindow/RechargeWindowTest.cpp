// Diamond recharge drawn by the window backend with the software renderer,
// against the local server: a tap on the lobby's diamond counter opens the
// recharge board (recharge-board.png), a pack's tap brings up the spinning wait
// mask (recharge-mask.png), and the partner's receipt ends it with "付费成功!"
// and diamonds flying to the counter (recharge-paid.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/counters/CurrencyControllers.h"
#include "app/counters/RewardFlights.h"
#include "app/net/PlayerData.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "server/DevServerRounds.h"
#include "tests/lobby/recharge/RechargeTestSupport.h"

namespace roundstest {
namespace {

class RechargeWindowTest : public DevServerRounds {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto owned = std::make_unique<rechargetest::PartnerBridge>();
    owned->answer = rechargetest::PartnerBridge::Answer::Nothing;
    bridge_ = owned.get();
    engine::NativeBridge::install(std::move(owned));
    DevServerRounds::SetUp();
  }
  void TearDown() override {
    window_.close();
    DevServerRounds::TearDown();
    engine::NativeBridge::setReceiver({});
    engine::NativeBridge::install(nullptr);
    engine::MainThreadQueue::shared().drain();
  }
  bool shot(const char* name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/" + name;
    return window_.screenshot(file) && std::filesystem::file_size(file) > 1000u;
  }
  void click(engine::Component& c) {
    auto* rt = engine::RectTransform::of(c.object());
    ASSERT_NE(rt, nullptr);
    engine::EventSystem::shared().click(rt->worldToScreenPoint(c.transform().position()));
  }
  engine::Window window_;
  rechargetest::PartnerBridge* bridge_ = nullptr;
};

TEST_F(RechargeWindowTest, TheCounterOpensTheBoardAndAPaidPackFliesItsDiamonds) {
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window_.open(options));
  window_.attach(*engine_);
  ASSERT_TRUE(login());
  gm_->openState = std::make_shared<NSOpenState>();
  gm_->openState->rechargeState = ActivityState::Open;
  gm_->isFirstLogining = false;
  gm_->LoadSceneLevel(NSSceneType::Community);
  advance(1.f);
  // The lobby's own requests have ended: the busy board of a slow one would take the taps.
  ASSERT_TRUE(idle());
  auto* counter = gm_->canvas()->object().getComponentInChildren<DiamondGameCurrencyController>(false);
  ASSERT_NE(counter, nullptr);
  click(*counter);
  advance(0.6f);
  ASSERT_NE(board<BoardRecharge>(), nullptr);
  EXPECT_TRUE(shot("recharge-board.png"));

  auto rows = gm_->canvas()->object().getComponentsInChildren<BoardRechargeItem>(true);
  ASSERT_EQ(rows.size(), 3u);
  click(*rows[2]->buyItemButton_);
  // The partner payment goes out once the transaction's id has come; the store answers it later.
  ASSERT_TRUE(until([&] { return !bridge_->payments().empty() && !client_->busy(); }));
  ASSERT_FALSE(gm_->playerData->lastOurTransId.empty());
  advance(0.7f);
  ASSERT_NE(board<BoardPaymentMask>(), nullptr);
  EXPECT_TRUE(shot("recharge-mask.png"));

  const int before = gm_->playerData->diamond;
  engine::NativeBridge::deliver(std::string("20$") + DevPaymentPartner::ReceiptPrefix +
                                gm_->playerData->lastOurTransId);
  ASSERT_TRUE(until([&] { return board<BoardPaymentMask>() == nullptr; }));
  advance(0.2f);
  EXPECT_EQ(gm_->canvas()->toast()->message_->text(), "付费成功!");
  EXPECT_EQ(gm_->playerData->diamond, before + 680);
  EXPECT_FALSE(gm_->canvas()->object().getComponentsInChildren<FlyDiamond>(true).empty());
  EXPECT_TRUE(shot("recharge-paid.png"));
}

}  // namespace
}  // namespace roundstest
