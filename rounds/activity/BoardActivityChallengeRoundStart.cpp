/*
 * Builds the start board for a challenge run and picks the buttons it offers. The template lays
 * the board out for a kind without a saved run; loadData then sets the kind, and start looks up a
 * saved run with it, so the kind has to be set before start runs. Continue goes straight to the
 * game scene, while new game runs as a task that first waits for the server to accept. Both leave
 * their choice in the shared GameManager: the run's data and isLoadingSingleData, true to continue
 * and false for a new run.
 */
#include "rounds/activity/BoardActivityChallengeRoundStart.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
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
      engine::Image* token = ActivityStartBoard::playToken(p, {0.f, -30.f});
      auto* only =
          NSUIBuild::button("OnlyNewGameButton", p, {220.f, 72.f}, {0.f, -110.f}, "Images/UI/buttonGreen", "开始游戏");
      auto* cont =
          NSUIBuild::button("ContinueButton", p, {200.f, 72.f}, {-120.f, -110.f}, "Images/UI/buttonGreen", "继续游戏");
      auto* fresh =
          NSUIBuild::button("NewGameButton", p, {200.f, 72.f}, {120.f, -110.f}, "Images/UI/button", "重新开始");
      cont->object().setActive(false);
      fresh->object().setActive(false);
      auto* b = s.root->addComponent<BoardActivityChallengeRoundStart>();
      b->onlyNewGameButton_ = only;
      b->continueButton_ = cont;
      b->attach(s, board, kind, fresh, token, {275.f, 170.f});
      return s.root;
    });

}  // namespace

void BoardActivityChallengeRoundStart::bindMoreButtons() {
  // The pointer names the base method, but newGameClick is virtual, so a tap still runs this
  // class's override and its play check.
  bind(onlyNewGameButton_.get(), &ActivityStartBoard::newGameClick);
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

// The kind is stored even when it has no title. An empty name ends the method early, and the text
// line stays as the layout made it, empty.
void BoardActivityChallengeRoundStart::loadData(SingleRoundType kind) {
  singleRoundType_ = kind;
  const std::string name = kindName(kind);
  if (name.empty()) return;
  if (auto* t = roundInfoTxt_.get()) t->setText(NSLocalize::localizeForCode(name));
}

void BoardActivityChallengeRoundStart::start() {
  ActivityStartBoard::start();
  // Without a saved run the layout's own state is already right: the single button shown and the
  // pair hidden. The three switches below swap the two sets.
  if (!GameManager::current()->isHasSingleRoundData(singleRoundType_, SingleGameMode::Activity)) return;
  RoundScreens::setShown(continueButton_.get(), true);
  RoundScreens::setShown(newGameButton_.get(), true);
  RoundScreens::setShown(onlyNewGameButton_.get(), false);
}

void BoardActivityChallengeRoundStart::continueClick() {
  // continueClick never clears isExe, so a second tap cannot load the scene twice.
  if (isExe) return;
  isExe = true;
  RoundScreens::tapSound();
  GameManager* gm = GameManager::current();
  // An existing data object is reused and just its kind and mode are overwritten; round and
  // difficulty stay as they were, unlike in startRun, which sets all four.
  if (!gm->currentSingleRoundData) gm->currentSingleRoundData = std::make_shared<SingleRoundData>();
  gm->currentSingleRoundData->roundType = singleRoundType_;
  gm->currentSingleRoundData->gameMode = SingleGameMode::Activity;
  gm->isLoadingSingleData = true;
  gm->LoadSceneLevel(NSSceneType::SingleGame);
}

void BoardActivityChallengeRoundStart::newGameClick() {
  // The flag is tested first, so a tap while a start is under way ends before hasPlayLeft is
  // called. It is set before the task starts and cleared again when the server does not accept.
  if (isNewGameOK || !hasPlayLeft(&PlayerData::activityChallengeRoundTimes, "BoardBuyActivityChallengeTimes")) return;
  isNewGameOK = true;
  RoundScreens::tapSound();
  startTask(startRun());
}

engine::Task BoardActivityChallengeRoundStart::startRun() {
  auto request = std::make_shared<StartActivityChallengeRoundWrapper>();
  startRequest_ = request;
  co_await request->sync();
  if (!accepted(*request)) {
    isNewGameOK = false;
    co_return;
  }
  RoundScreens::tapSound();
  GameManager* gm = GameManager::current();
  // The saved run is dropped only after the server has accepted; a refused start leaves it in
  // place, so the player can still continue it. Clearing comes before the null check below, so
  // there is an object to fill whatever the clearing leaves behind.
  gm->clearSingleRoundData(singleRoundType_, SingleGameMode::Activity);
  if (!gm->currentSingleRoundData) gm->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *gm->currentSingleRoundData;
  run.round = 1;
  run.roundType = singleRoundType_;
  run.difficulty = SingleRoundDifficulty::Easy;
  run.gameMode = SingleGameMode::Activity;
  gm->isLoadingSingleData = false;
  flyToken(&GameManager::playAnimatorActivityChallengeTimes);
}
