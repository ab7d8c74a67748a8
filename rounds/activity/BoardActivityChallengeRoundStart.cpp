#include "rounds/activity/BoardActivityChallengeRoundStart.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/ActivitySlide.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityChallengeRoundStart);

namespace {

// The kind's name, the play token's target and the buttons: new game alone, or continue beside new
// game (both hidden until the board finds a saved run).
const engine::TemplateRegistration startTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityChallengeRoundStart", [](engine::Transform* parent) {
      engine::SceneObject* board = nullptr;
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityChallengeRoundStart", parent, {600.f, 380.f}, "极限挑战", {}, &board);
      engine::Transform* p = &s.panel->transform();
      engine::Text* kind = ActivityLayouts::line("RoundInfoTxt", p, "", 34, {0.f, 90.f}, {520.f, 56.f});
      ActivityLayouts::line("Rule", p, "每局二十关,难度逐关上升", 24, {0.f, 30.f}, {520.f, 40.f});
      engine::Image* token =
          NSUIBuild::image(NSUIBuild::rect("EnergyImg", p, {44.f, 44.f}, {0.f, -30.f}), "Images/UI/energy");
      token->setRaycastTarget(false);
      auto* only =
          NSUIBuild::button("OnlyNewGameButton", p, {220.f, 72.f}, {0.f, -110.f}, "Images/UI/buttonGreen", "开始游戏");
      auto* cont =
          NSUIBuild::button("ContinueButton", p, {200.f, 72.f}, {-120.f, -110.f}, "Images/UI/buttonGreen", "继续游戏");
      auto* fresh =
          NSUIBuild::button("NewGameButton", p, {200.f, 72.f}, {120.f, -110.f}, "Images/UI/button", "重新开始");
      cont->object().setActive(false);
      fresh->object().setActive(false);
      auto* b = s.root->addComponent<BoardActivityChallengeRoundStart>();
      b->blackButton_ = s.black;
      b->board_ = board;
      b->roundTxt_ = s.title;
      b->roundInfoTxt_ = kind;
      b->energyImg_ = token;
      b->onlyNewGameButton_ = only;
      b->continueButton_ = cont;
      b->newGameButton_ = fresh;
      b->closeButton_ = ActivityLayouts::closeButton(p, {275.f, 170.f});
      b->bindButtons();
      return s.root;
    });

}  // namespace

void BoardActivityChallengeRoundStart::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardActivityChallengeRoundStart> self(this);
  auto bind = [&self](engine::Button* b, void (BoardActivityChallengeRoundStart::*handler)()) {
    if (b)
      b->onClick.addListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(closeButton_.get(), &BoardActivityChallengeRoundStart::closeClick);
  bind(blackButton_.get(), &BoardActivityChallengeRoundStart::closeClick);
  bind(newGameButton_.get(), &BoardActivityChallengeRoundStart::newGameClick);
  bind(onlyNewGameButton_.get(), &BoardActivityChallengeRoundStart::newGameClick);
  bind(continueButton_.get(), &BoardActivityChallengeRoundStart::continueClick);
}

const char* BoardActivityChallengeRoundStart::kindName(SingleRoundType kind) {
  switch (kind) {
    case SingleRoundType::Classic: return "经典关卡挑战";
    case SingleRoundType::Survival: return "生存关卡挑战";
    case SingleRoundType::Arcade: return "限时关卡挑战";
    default: return "";
  }
}

void BoardActivityChallengeRoundStart::loadData(SingleRoundType kind) {
  singleRoundType_ = kind;
  const std::string name = kindName(kind);
  if (name.empty()) return;
  if (auto* t = roundInfoTxt_.get()) t->setText(NSLocalize::localizeForCode(name));
}

void BoardActivityChallengeRoundStart::start() {
  ActivitySlide::slideIn(board_.get());
  if (!GameManager::current()->isHasSingleRoundData(singleRoundType_, SingleGameMode::Activity)) return;
  RoundScreens::setShown(continueButton_.get(), true);
  RoundScreens::setShown(newGameButton_.get(), true);
  RoundScreens::setShown(onlyNewGameButton_.get(), false);
}

void BoardActivityChallengeRoundStart::closeClick() {
  ActivitySlide::slideOutAndClose(*this, board_.get(), isClose, false);
}

void BoardActivityChallengeRoundStart::continueClick() {
  if (isExe) return;
  isExe = true;
  RoundScreens::tapSound();
  GameManager* gm = GameManager::current();
  if (!gm->currentSingleRoundData) gm->currentSingleRoundData = std::make_shared<SingleRoundData>();
  gm->currentSingleRoundData->roundType = singleRoundType_;
  gm->currentSingleRoundData->gameMode = SingleGameMode::Activity;
  gm->isLoadingSingleData = true;
  gm->LoadSceneLevel(NSSceneType::SingleGame);
}

void BoardActivityChallengeRoundStart::newGameClick() {
  if (isNewGameOK) return;
  isNewGameOK = true;
  GameManager* gm = GameManager::current();
  if (!gm->playerData || gm->playerData->activityChallengeRoundTimes <= 0) {
    RoundScreens::openByName("BoardBuyActivityChallengeTimes", true);
    isNewGameOK = false;
    return;
  }
  RoundScreens::tapSound();
  startTask(startRun());
}

engine::Task BoardActivityChallengeRoundStart::startRun() {
  auto request = std::make_shared<StartActivityChallengeRoundWrapper>();
  startRequest_ = request;
  co_await request->sync();
  if (request->hasServerError()) {
    isNewGameOK = false;
    co_return;
  }
  request->syncToMemory();
  RoundScreens::tapSound();
  GameManager* gm = GameManager::current();
  gm->clearSingleRoundData(singleRoundType_, SingleGameMode::Activity);
  if (!gm->currentSingleRoundData) gm->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *gm->currentSingleRoundData;
  run.round = 1;
  run.roundType = singleRoundType_;
  run.difficulty = SingleRoundDifficulty::Easy;
  run.gameMode = SingleGameMode::Activity;
  gm->isLoadingSingleData = false;
  NSUICanvas* ui = gm->canvas();
  engine::Image* token = energyImg_.get();
  gm->playAnimatorActivityChallengeTimes(ui ? &ui->transform() : nullptr, token ? &token->transform() : &transform());
}
