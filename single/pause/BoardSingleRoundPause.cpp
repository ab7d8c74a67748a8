/*
 * Builds the pause board of a single-player round and carries out its resume, restart and return
 * buttons. The template creates the buttons at their run-round places, and showRoundRules then
 * adapts them to the kind of round that rowInPlay reads from the live SingleGameManager. Restart
 * and return share isExe: the one that goes through first sets it, so that a further tap can't
 * save and load a scene a second time. Both save the achievement data before they load the next
 * scene, and return also writes the round's snapshot when the board is settled.
 */
#include "single/pause/BoardSingleRoundPause.h"

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/records/SingleRound.h"
#include "app/scenes/SceneControllers.h"
#include "board/BoardServices.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/RoundScreens.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BoardSingleRoundPause);

namespace {
constexpr const char* PuzzleReturnText = "退出游戏";
constexpr const char* NoRoundText = "关卡不存在";

// A backdrop that resumes, and a panel that slides down from above the screen to the middle.
// Resume and return keep their places in run rounds; the restart button between them starts
// hidden and shows in puzzle rounds only.
engine::TemplateRegistration pauseTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSingleRoundPause", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardSingleRoundPause", parent);
      auto* board = root->addComponent<BoardSingleRoundPause>();
      engine::Transform* p = board->buildFrame({560.f, 600.f}, 232.f);
      const engine::Vector2 wide{300.f, 64.f};
      board->resumeButton_ =
          NSUIBuild::button("resumeButton_", p, wide, {0.f, 130.f}, "Images/UI/buttonGreen", "继续游戏");
      board->restartButton_ =
          NSUIBuild::button("restartButton_", p, wide, {0.f, 60.f}, "Images/UI/buttonYellow", "重新开始");
      // Hidden from the start because at y 60 it overlaps return at y 30, both being 64 high; a
      // puzzle round moves return down before the two are seen together.
      board->restartButton_->object().setActive(false);
      board->returnButton_ =
          NSUIBuild::button("returnButton_", p, wide, {0.f, 30.f}, "Images/UI/buttonRed", "返回大厅");
      board->buildSwitches(p, {230.f, 64.f}, -150.f);
      board->helpButton_ = NSUIBuild::button("helpButton_", p, wide, {0.f, -225.f}, "Images/UI/button", "帮助");
      board->bindButtons();
      return root;
    });

// Gives Undefined when no round is live, which matches neither the puzzle nor the memory case in
// the callers.
SingleRoundType rowInPlay() {
  SingleGameManager* gm = SingleGameManager::existing();
  return gm ? gm->rowType() : SingleRoundType::Undefined;
}

void moveToY(engine::Button* button, float y) {
  if (!button) return;
  const engine::Vector3 at = button->transform().localPosition();
  button->transform().setLocalPosition({at.x, y, at.z});
}
}  // namespace

void BoardSingleRoundPause::showRoundRules() {
  const SingleRoundType row = rowInPlay();
  if (row == SingleRoundType::Puzzle) {
    if (engine::Button* restart = restartButton_.get()) {
      restart->object().setActive(true);
      // The restart button's own y is the anchor: at 60 it puts resume at 160 and return at -40.
      // Since the places are computed from it and not added to the old ones, a repeated call gives
      // the same layout.
      const float y = restart->transform().localPosition().y;
      moveToY(resumeButton_.get(), y + PuzzleSpacing);
      moveToY(returnButton_.get(), y - PuzzleSpacing);
    }
    if (engine::Button* ret = returnButton_.get())
      if (auto* label = ret->object().getComponentInChildren<engine::Text>()) {
        label->setText(NSLocalize::localizeForCode(PuzzleReturnText));
        label->setFont(GameManager::current()->defaultFont);
      }
  } else if (row == SingleRoundType::Memory) {
    RoundScreens::setShown(restartButton_.get(), false);
    // The button stays in view but takes no taps. ReturnClick checks for a memory round again, for
    // a call that doesn't come from a tap.
    if (engine::Button* ret = returnButton_.get()) ret->setInteractable(false);
  }
}

void BoardSingleRoundPause::resumeRound() {
  if (SingleGameManager* gm = SingleGameManager::existing()) gm->resumeGame();
}

void BoardSingleRoundPause::RestartClick() {
  // Only a puzzle round shows the button; a call by another way is refused too.
  if (isExe || rowInPlay() != SingleRoundType::Puzzle) return;
  SingleGameManager* round = SingleGameManager::existing();
  if (!round) return;
  isExe = true;
  RoundScreens::tapSound();
  GameManager* game = GameManager::current();
  // The record may not exist yet, and it must before the reference below is taken.
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *game->currentSingleRoundData;
  run.round = round->saveData->round;
  run.roundType = SingleRoundType::Puzzle;
  run.difficulty = SingleRoundDifficulty::Easy;
  game->isLoadingSingleData = false;
  game->saveAchieveDataToServer();
  game->LoadSceneLevel(NSSceneType::SingleGame);
}

void BoardSingleRoundPause::ReturnClick() {
  if (isExe) return;
  RoundScreens::tapSound();
  GameManager* game = GameManager::current();
  const SingleRoundType row = rowInPlay();
  // Leaves before isExe is set, so that the refusal can be repeated and locks nothing on the
  // board.
  if (row == SingleRoundType::Memory) {
    if (NSUICanvas* ui = BoardServices::ui()) ui->showSingletonMessage(NSLocalize::localizeForCode(NoRoundText));
    return;
  }
  isExe = true;
  game->saveAchieveDataToServer();
  SingleGameManager* round = SingleGameManager::existing();
  // Without a live round both row and mode stay Undefined, and lobbyOf is asked with those values.
  SingleGameMode mode = SingleGameMode::Undefined;
  if (round) {
    mode = round->saveData->gameMode;
    // A round mid-move (or ended) keeps the snapshot of its last settled board.
    if (round->isSettledInPlay())
      round->saveGame();
    else
      engine::Log::info("BoardSingleRoundPause: the round is not settled; the last snapshot stays");
  }
  game->gameRound = 0;
  game->isSingleMemory = false;
  // Works from the row and mode copied into locals above, so the choice of lobby doesn't depend on
  // the fields just reset.
  game->LoadSceneLevel(ScenesSingleGameController::lobbyOf(row, mode));
}
