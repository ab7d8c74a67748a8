/*
 * Takes a memory round from the map and starts it once the server agrees. loadData stores the row
 * and shows its number and goal; newGameClick checks the plays and starts startRound, which sends
 * the request and puts the round's id into GameManager. isExe spans the tap and the request, so
 * one start runs at a time.
 */
#include "rounds/activity/BoardActivityMemoryRoundStart.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/ClassicRound.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/BoardActivityMemoryRoundItem.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityMemoryRoundStart);

namespace {

const engine::TemplateRegistration startTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityMemoryRoundStart", [](engine::Transform* parent) {
      engine::SceneObject* board = nullptr;
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityMemoryRoundStart", parent, {600.f, 380.f}, "", {}, &board);
      engine::Transform* p = &s.panel->transform();
      engine::Text* goal = ActivityLayouts::line("RoundInfoTxt", p, "", 26, {0.f, 80.f});
      ActivityLayouts::line("Hint", p, "记住棋子, 翻开相同颜色的两个", 22, {0.f, 20.f});
      auto* newGame =
          NSUIBuild::button("NewGameButton", p, {220.f, 72.f}, {0.f, -90.f}, "Images/UI/buttonGreen", "开始游戏");
      engine::Image* token = ActivityStartBoard::playToken(p, {-80.f, -90.f});
      s.root->addComponent<BoardActivityMemoryRoundStart>()->attach(s, board, goal, newGame, token, {275.f, 190.f});
      return s.root;
    });

}  // namespace

// A null row leaves the texts empty and skips the item reset.
void BoardActivityMemoryRoundStart::loadData(std::shared_ptr<ClassicRound> round) {
  classicRound_ = std::move(round);
  if (!classicRound_) return;
  if (auto* t = roundTxt_.get()) t->setText(BoardActivityMemoryRoundItem::titleOf(classicRound_->id()));
  showGoal(*classicRound_);
  GameManager::current()->resetConsumeItemIsUse();
}

void BoardActivityMemoryRoundStart::newGameClick() {
  // isExe is tested first, so a second tap does not reach the play check, which names the board
  // for buying more.
  if (isExe || !hasPlayLeft(&PlayerData::activityMemoryTimes, "BoardBuyActivityMemoryTimes")) return;
  isExe = true;
  RoundScreens::tapSound();
  startTask(startRound());
}

engine::Task BoardActivityMemoryRoundStart::startRound() {
  auto request = std::make_shared<StartActivityMemoryRoundWrapper>();
  startRequest_ = request;
  co_await request->sync();
  // A start that is not accepted clears isExe, so the button works again. After an accepted one it
  // stays set while the token flies.
  if (!accepted(*request)) {
    isExe = false;
    co_return;
  }
  GameManager* gm = GameManager::current();
  gm->isLoadingData = false;
  // The round is handed over before flyToken; without a row the id is 0.
  gm->gameRound = classicRound_ ? classicRound_->id() : 0;
  flyToken(&GameManager::playAnimatorActivityMemoryTimes);
}
