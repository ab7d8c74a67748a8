// The goal test after every settled move: by the round's type the round is won,
// runs out of steps or goes on (and is saved); then the round's special mode
// acts, the spreading blockers spread and the score bar moves. Also the step
// check that every special cap makes before its tap acts.
#include <charconv>

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/items/RoundItemBase.h"
#include "board/pets/Pet.h"
#include "board/RoundRecords.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace {
constexpr int kMemoryGoalAchievement = 14;

bool isBoardItemGoal(RoundType t) {
  switch (t) {
    case RoundType::Ice:
    case RoundType::Lock:
    case RoundType::LockCap:
    case RoundType::LockLayer3:
    case RoundType::RandomIce:
    case RoundType::RandomLock:
    case RoundType::RandomLockCap:
    case RoundType::RandomLockLayer3: return true;
    default: return false;
  }
}
}  // namespace

namespace {
bool readsGoalNumber(RoundType t) {
  return t == RoundType::AnyCap || t == RoundType::Memory || t == RoundType::ActivityMemory ||
         t == RoundType::CollectCoin || isBoardItemGoal(t);
}

// A decimal whole number and nothing else.
bool wholeNumber(const std::string& text, int& value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  return err == std::errc() && end == text.data() + text.size();
}
}  // namespace

int CoreGameManager::goalNumber() const {
  int value = 0;
  return wholeNumber(saveData->reachParameter1, value) ? value : 0;
}

bool CoreGameManager::checkRoundGoalAndStars() {
  const ClassicRound& row = *currentClassicRound;
  int goal = 0;
  if (readsGoalNumber(row.roundType) && !wholeNumber(row.reachParameter1, goal)) {
    failSetup("the goal \"" + row.reachParameter1 + "\" is not a whole number");
    return false;
  }
  if (row.star3 <= 0) {
    failSetup("the three-star score " + std::to_string(row.star3) + " is not above 0");
    return false;
  }
  if (row.star1 >= row.star2 || row.star2 >= row.star3) {
    failSetup("the star scores " + std::to_string(row.star1) + ", " + std::to_string(row.star2) + ", " +
              std::to_string(row.star3) + " do not rise");
    return false;
  }
  return true;
}

bool CoreGameManager::checkSteps() {
  const RoundType t = roundType();
  if (t == RoundType::Memory || t == RoundType::ActivityMemory || t == RoundType::ActivityArcade) return true;
  if (saveData->currentSteps > 0) return true;
  buySteps();
  return false;
}

void CoreGameManager::displayGameProgress() {
  const RoundType t = roundType();
  CapMatchData& data = *saveData;
  const int goal = goalNumber();
  // Play goes on: out of steps opens the offer, else the round is saved. Before
  // the first moves count (and when it found none) nothing is done here: the
  // moves count asks the no-move question itself.
  auto goOn = [this] {
    if (possibleMoves == 0) return;
    if (saveData->currentSteps < 1)
      buySteps();
    else
      saveGame();
  };

  // 1. Remove a number of caps.
  if (t == RoundType::AnyCap) {
    if (goal - data.currentRemovedCount <= 0)
      goNextRound();
    else
      goOn();
  }
  // 2. Remove given kinds: won when no kind has a count left.
  if (ClassicRound::isSpecifiedCapTarget(t)) {
    bool left = false;
    for (const auto& e : data.currentTargetDic.entries())
      if (e.value >= 1) {
        left = true;
        break;
      }
    if (left)
      goOn();
    else
      goNextRound();
  }
  // 3. A memory round is won when its removed caps reach the goal.
  if (t == RoundType::Memory && goal - data.currentRemovedCount <= 0) {
    BoardServices::achieveByKey(kMemoryGoalAchievement);
    goNextRound();
  }
  // 4. The memory activity ends with success.
  if (t == RoundType::ActivityMemory && goal - data.currentRemovedCount <= 0) {
    BoardServices::achieveByKey(kMemoryGoalAchievement);
    doActivityMemoryRoundTimeup(true);
  }
  // 5. The arcade activity ends once its time is up.
  if (t == RoundType::ActivityArcade && activityTimeText && activityTimeText->isTimeOver())
    realTimeupActivityArcadeRound();
  // 6. The two characters meet; a Puzzle round is not saved here.
  if (t == RoundType::Puzzle) {
    Pet* first = data.pets.size() >= 2 ? data.pets[0].get() : nullptr;
    Pet* second = data.pets.size() >= 2 ? data.pets[1].get() : nullptr;
    bool meet = false;
    if (first && second && first->onCap && second->onCap) {
      Cap* a = first->onCap.get();
      Cap* b = second->onCap.get();
      meet = a == b;
      for (int d = 0; d <= 5 && !meet; ++d) meet = capByCap(a, static_cast<CapDirection>(d)) == b;
    }
    if (meet) {
      const engine::Vector3 away{static_cast<float>(engine::Device::screenWidth() + 50),
                                 static_cast<float>(engine::Device::screenHeight() + 50), 0.f};
      for (auto& h : data.pets) {
        Pet* pet = h.get();
        if (!pet) continue;
        pet->clearTimeIndexer();
        pet->changeState(MCRoleState::Jump);
        TransformExtend::runActions(&pet->transform(),
                                    {std::make_shared<NSDelayTime>(0.12f), std::make_shared<NSMoveTo>(away, 2.f)});
      }
      goNextRound();
    } else if (possibleMoves != 0 && data.currentSteps < 1) {
      buySteps();
    }
  }
  // 7 and 8. Clear board items or collect coins.
  if (isBoardItemGoal(t) || t == RoundType::CollectCoin) {
    if (goal - data.currentTargetCount <= 0)
      goNextRound();
    else
      goOn();
  }
  // Letter and BlackHacker rounds have no goal of their own: they go on until the steps run out.
  if (t == RoundType::Letter || t == RoundType::BlackHacker) goOn();

  // 9 to 11 run whatever happened above.
  if (currentClassicRound) {
    switch (currentClassicRound->specialMode) {
      case SpecialMode::RandomCreateRoundItemLock: addSpecialMode(RoundItemType::RoundItemLock); break;
      case SpecialMode::RandomCreateRoundItemLockCap: addSpecialMode(RoundItemType::RoundItemLockCap); break;
      case SpecialMode::RandomRuningRoundItemLock: changeSpecialMode(RoundItemType::RoundItemLock); break;
      case SpecialMode::RandomRuningRoundItemLockCap: changeSpecialMode(RoundItemType::RoundItemLockCap); break;
      default: break;
    }
  }
  checkSpecifiedCapsDic();
  refreshProgressBar();
}
