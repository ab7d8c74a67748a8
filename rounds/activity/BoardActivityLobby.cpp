/*
 * Runs the common life of an activity lobby board, with the differences left to virtual methods. A
 * layout binds the buttons once, and start launches the open-time task, whose two steps the
 * derived board supplies. isExeCheck keeps runs of that task from overlapping.
 */
#include "rounds/activity/BoardActivityLobby.h"

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/BoardRule.h"
#include "rounds/activity/TaskGuard.h"
#include "rounds/RoundScreens.h"

void BoardActivityLobby::bindButtons() {
  // A second pass would add every listener again and make one tap act twice. The flag also covers
  // bindOwnButtons below.
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardActivityLobby> self(this);
  auto bind = [&self](engine::Button* b, void (BoardActivityLobby::*handler)()) {
    if (b)
      b->onClick.addListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(blackButton_.get(), &BoardActivityLobby::closeClick);
  bind(ruleButton_.get(), &BoardActivityLobby::ruleClick);
  bind(rankButton_.get(), &BoardActivityLobby::rankClick);
  if (auto* b = shopButton_.get())
    b->onClick.addListener([self] {
      if (self) self->shopClick();
    });
  bindOwnButtons();
}

void BoardActivityLobby::start() {
  NSMaskBehaviour::start();
  startTask(loadServerDatas());
}

void BoardActivityLobby::closeClick() {
  RoundScreens::tapSound();
  GameManager::current()->resetLastShowBoard();
  NSUIExtend::CCClose(&transform());
}

void BoardActivityLobby::ruleClick() {
  RoundScreens::tapSound();
  NSUICanvas* ui = RoundScreens::canvas();
  if (BoardRule* rule = ui ? ui->showScale<BoardRule>() : nullptr) rule->LoadData(BoardRule::row(ruleId()));
}

void BoardActivityLobby::rankClick() {
  RoundScreens::tapSound();
  RoundScreens::openByName(rankBoard(), true);
}

engine::Task BoardActivityLobby::loadServerDatas() {
  // No co_await stands between this test and setting the flag, so another run cannot slip in
  // between them.
  if (isExeCheck) co_return;
  isExeCheck = true;
  TaskGuard hold(isExeCheck, this);
  ++loadRuns_;
  co_await sendPendingResults();
  co_await loadActivityState();
}
