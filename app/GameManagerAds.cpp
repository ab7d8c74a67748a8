// The application object's rewarded-ad operations: forwarding to the ad
// component, and the finish requests that make the server grant a watched
// video's reward.
#include <memory>

#include "app/GameManager.h"
#include "app/net/AdsRoutes.h"
#include "app/platform/RewardedAdOperations.h"
#include "app/progress/PendingUpload.h"

namespace {
RewardedAdOperations* adOperations(const engine::Handle<engine::Component>& helper) {
  return dynamic_cast<RewardedAdOperations*>(helper.get());
}

// Sends one finish record under `doing`; the reply's totals carry the reward and the new count.
template <class Record>
engine::Task finishAdToServer(GameManager* gm, bool& doing) {
  if (!UploadBusyFlag::tryTake(doing)) co_return;
  UploadBusyFlag hold(doing, gm);
  auto record = std::make_shared<Record>();
  co_await record->sync();
  if (record->hasServerError()) co_return;
  record->syncToMemory();
  gm->invokeEventListeners();
}
}  // namespace

void GameManager::preLoadRewardedDiamondAd() {
  if (RewardedAdOperations* ads = adOperations(adHelper)) ads->preLoadRewardedDiamondAd();
}

void GameManager::playAndloadRewardedDiamondNextAd() {
  if (RewardedAdOperations* ads = adOperations(adHelper)) ads->loadRewardedDiamondNextAdAndPlay();
}

void GameManager::finishDiamondAd() { startTask(finishDiamondAdToServer()); }
void GameManager::finishEnergyAd() { startTask(finishEnergyAdToServer()); }

engine::Task GameManager::finishDiamondAdToServer() {
  return finishAdToServer<FinishDiamondAdWrapper>(this, finishDiamondAdToServerDoing);
}

engine::Task GameManager::finishEnergyAdToServer() {
  return finishAdToServer<FinishEnergyAdWrapper>(this, finishEnergyAdToServerDoing);
}
