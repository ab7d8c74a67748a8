// The ends of a round: the win (bonus for steps left and special caps left on
// the board, the letter score, stars, the pending result, the goal banner and
// the clear-out), the steps offer and the loss for lack of steps, the no-move
// question and its end, and the pause and resume of timed rounds.
#include "app/boards/PlaceholderBoard.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/hud/ProgressBar.h"
#include "board/items/RoundItemBase.h"
#include "board/RoundRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace {
constexpr float kBonusWait = 0.05f;
constexpr float kClearOutDelay = 1.f;
constexpr float kBannerSeconds = 2.f;
constexpr int kBoardGameScene = 3;
constexpr int kCommunityScene = 2;

bool isTimedRound(RoundType t) { return t == RoundType::ActivityMemory || t == RoundType::ActivityArcade; }

bool isBanner(const std::string& name) {
  return name == "BoardRoundGoal" || name == "BoardRoundGameOver" || name == "BoardRoundNoMove" ||
         name == "BoardActivityArcadeRoundTimeup";
}
}  // namespace

engine::Component* CoreGameManager::openRoundBoard(const std::string& typeName, bool scaleIn) {
  engine::Component* board = BoardServices::showBoard(typeName, scaleIn);
  auto* standIn = dynamic_cast<PlaceholderBoard*>(board);
  if (!standIn) return board;
  // A stand-in does only what the round relies on from the real board.
  engine::Handle<CoreGameManager> self(this);
  auto call = [self](void (CoreGameManager::*op)()) {
    return [self, op] {
      if (CoreGameManager* gm = self.get()) (gm->*op)();
    };
  };
  const bool arcade = roundType() == RoundType::ActivityArcade;
  if (typeName == "BoardGameOverBuySteps") standIn->setAnswer("close", call(&CoreGameManager::gameOver));
  if (typeName == "BoardNoMoveConfirm") {
    if (arcade) pauseGame();
    standIn->setAnswer("continue", arcade ? call(&CoreGameManager::resumeGame) : std::function<void()>());
    standIn->setAnswer("quit",
                       arcade ? call(&CoreGameManager::doActivityArcadeRoundTimeup) : call(&CoreGameManager::noMove));
  }
  if (typeName == "BoardRoundPause") standIn->setAnswer("resume", call(&CoreGameManager::resumeGame));
  if (typeName == "BoardActivityRoundStartMemory") standIn->setAnswer("ok", call(&CoreGameManager::startMemory));
  if (isBanner(typeName)) {
    standIn->setAnswer("close", [] {
      if (engine::Engine::exists() && engine::Engine::current().activeScene() == kBoardGameScene)
        engine::Engine::current().loadScene(kCommunityScene);
    });
    standIn->closeAfter(kBannerSeconds);
  }
  return board;
}

// ---------------------------------------------------------------- the win

void CoreGameManager::goNextRound() { startTask(goNextRoundIE()); }

engine::Task CoreGameManager::goNextRoundIE() {
  touchEnable = false;
  roundWon = true;
  CapMatchData& data = *saveData;
  while (data.currentSteps >= 1) {
    data.currentSteps -= 1;
    data.score += static_cast<float>(kStepBonus);
    refreshProgressBar();
    co_await engine::waitSeconds(kBonusWait);
  }
  // The special caps left on the board pay out, each over its cap; they stay on the board.
  std::vector<engine::Handle<Cap>> specials;
  data.capDic.forEach([&specials](const std::string&, const engine::Handle<Cap>& h) {
    if (const Cap* c = h.get(); c && isSpecialCapType(c->type)) specials.push_back(h);
  });
  for (auto& h : specials) {
    Cap* c = h.get();
    if (!c) continue;
    const int bonus = static_cast<int>(c->type) * 100 - 29900;
    data.score += static_cast<float>(bonus);
    displayFloatScoreByParent(&c->object(), bonus);
    refreshProgressBar();
    co_await engine::waitSeconds(kBonusWait);
  }
  data.score += letterScore;
  letterScore = 0.f;
  BoardServices::clearGameData(data.round);
  int star = 0;
  if (currentClassicRound) {
    if (data.score >= static_cast<float>(currentClassicRound->star3))
      star = 3;
    else if (data.score >= static_cast<float>(currentClassicRound->star2))
      star = 2;
    else if (data.score >= static_cast<float>(currentClassicRound->star1))
      star = 1;
  }
  BoardServices::keepRoundResult(data.round, star, data.score);
  openRoundBoard("BoardRoundGoal", false);
  const RoundType t = roundType();
  if (t == RoundType::Memory || t == RoundType::Puzzle)
    startTask(removeRoundCapsIE());
  else
    removeRoundCaps();
}

// ---------------------------------------------------------------- steps and losses

void CoreGameManager::buySteps() {
  // One offer at a time: a refused move while the offer stands open opens no second one.
  if (engine::SceneObject::find("BoardGameOverBuySteps")) return;
  openRoundBoard("BoardGameOverBuySteps", true);
}

void CoreGameManager::gameOver() {
  // The round is over: no move may start while the caps slide off.
  touchEnable = false;
  BoardServices::clearGameData(saveData->round);
  openRoundBoard("BoardRoundGameOver", false);
  removeRoundCaps();
}

void CoreGameManager::noMoveConfirm() { openRoundBoard("BoardNoMoveConfirm", true); }

void CoreGameManager::noMove() {
  touchEnable = false;
  BoardServices::clearLoadingData();
  BoardServices::clearGameData(saveData->round);
  openRoundBoard("BoardRoundNoMove", false);
  removeRoundCaps();
}

// A pause stops the clock and marks its time over, so a move still settling when the pause opens
// ends an arcade round at its goal test; the resume starts the clock again.
void CoreGameManager::pauseGame() {
  if (isTimedRound(roundType()) && activityTimeText) activityTimeText->stopCountTime();
}

void CoreGameManager::resumeGame() {
  if (isTimedRound(roundType()) && activityTimeText) activityTimeText->startCountTime();
}

// ---------------------------------------------------------------- the clear-out

void CoreGameManager::removeRoundCaps() {
  saveData->currentRoundItemDic.forEach([](const std::string&, const std::vector<RoundItemBase*>& items) {
    for (RoundItemBase* item : items)
      if (item) item->object().setActive(false);
  });
  removeCapsByVerticalLine();
  removeSpecialMode();
}

engine::Task CoreGameManager::removeRoundCapsIE() {
  engine::Task wait = waitFixedSeconds(kClearOutDelay, true);
  co_await std::move(wait);
  removeRoundCaps();
}

// ---------------------------------------------------------------- the HUD's score bar

void CoreGameManager::setProgressBar() {
  ProgressBar* bar = progressBar.get();
  if (!bar || !currentClassicRound || currentClassicRound->star3 <= 0) return;
  const float s3 = static_cast<float>(currentClassicRound->star3);
  bar->setStarPosition(ProgressBar::t(static_cast<float>(currentClassicRound->star1) / s3),
                       ProgressBar::t(static_cast<float>(currentClassicRound->star2) / s3), 1.f);
}

void CoreGameManager::refreshProgressBar() {
  ProgressBar* bar = progressBar.get();
  if (!bar || !currentClassicRound || currentClassicRound->star3 <= 0) return;
  bar->setValue(ProgressBar::t(saveData->score / static_cast<float>(currentClassicRound->star3)));
}
