/*
 * Supplies the coin, diamond, score and star counters with their totals from the player record and
 * with what a tap does. Coins, diamonds and score leave the counting to the base updateValue, with
 * diamonds using their own step. Stars replace that method and also look up the current milestone
 * whenever the counter is enabled. A missing player record reads as a total of 0.
 */
#include "app/counters/CurrencyControllers.h"

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/progress/ProgressRecords.h"
#include "app/records/RoundChapters.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/data/NSEntityFactory.h"

ENGINE_REGISTER_COMPONENT(MoneyGameCurrencyController);
ENGINE_REGISTER_COMPONENT(DiamondGameCurrencyController);
ENGINE_REGISTER_COMPONENT(ScoreGameCurrencyController);
ENGINE_REGISTER_COMPONENT(StarGameCurrencyController);

int MoneyGameCurrencyController::realValue() const {
  auto* p = player();
  return p ? p->money : 0;
}

engine::Task MoneyGameCurrencyController::onSyncClick() {
  GameManager::current()->showBoard("BoardExchangeMoney", true);
  co_return;
}

int DiamondGameCurrencyController::realValue() const {
  auto* p = player();
  return p ? p->diamond : 0;
}

void DiamondGameCurrencyController::start() {
  tipDataId = 5;
  GameCurrencyController::start();
}

int DiamondGameCurrencyController::countingStep() const {
  return GameManager::IsAlive() ? GameManager::current()->addDiamondNumber : 1;
}

engine::Task DiamondGameCurrencyController::onSyncClick() {
  GameManager::current()->showBoard("BoardRecharge", true);
  co_await engine::endOfFrame();
}

int ScoreGameCurrencyController::realValue() const {
  auto* p = player();
  return p ? ProgressRecords::roundHalfEven(p->score) : 0;
}

void ScoreGameCurrencyController::start() {
  tipDataId = 5;
  GameCurrencyController::start();
}

// A tap on the score opens no board; just the sound played by the base click remains.
engine::Task ScoreGameCurrencyController::onSyncClick() { co_await engine::endOfFrame(); }

int StarGameCurrencyController::realValue() const {
  auto* p = player();
  return p ? p->stars : 0;
}

void StarGameCurrencyController::start() {
  tipDataId = 5;
  GameCurrencyController::start();
}

void StarGameCurrencyController::onEnable() {
  GameCurrencyController::onEnable();
  auto* p = player();
  if (!p) return;
  std::vector<std::shared_ptr<RoundStar>> rows;
  try {
    rows = NSEntityFactory::createBySource<RoundStar>();
  } catch (const std::exception& e) {
    // If the table cannot be read, the milestone found earlier and the effect's state stay as they
    // are.
    engine::Log::error("StarGameCurrencyController::onEnable: {}", e.what());
    return;
  }
  for (const auto& row : rows) {
    if (!row) continue;
    auto it = p->roundStarDatas.find(row->id());
    // A milestone without an entry counts as not collected. The first match in table order is
    // taken, so the table's order decides which milestone is current.
    if (it == p->roundStarDatas.end() || it->second != RoundStarState::Collected) {
      currentRoundStar = row;
      break;
    }
  }
  if (!currentRoundStar) return;
  // The effect needs enough stars and no entry at all for the milestone. With starEnd 20, 20 stars
  // and no entry light it; an entry in another state keeps the milestone current but does not
  // light it.
  if (p->stars >= currentRoundStar->starEnd && !p->roundStarDatas.count(currentRoundStar->id()) && itemFX_)
    itemFX_->setActive(true);
}

void StarGameCurrencyController::updateValue(float) {
  if (!startReady_) return;
  const int v = realValue();
  if (v == cacheValue_) return;
  // A rise moves by one per call and a fall lands at once: from 5 toward 8 it shows 6, 7, 8, and
  // from 5 toward 3 it shows 3. Unlike the base counter it does not wait for the running pulse,
  // which pulse() stops and restarts.
  cacheValue_ = v > cacheValue_ ? cacheValue_ + 1 : v;
  applayText();
  pulse();
}

engine::Task StarGameCurrencyController::onSyncClick() {
  if (itemFX_) itemFX_->setActive(false);
  GameManager::current()->lastShowBoard = "BoardStar";
  GameManager::current()->showBoard("BoardStar", true);
  co_await engine::endOfFrame();
}
