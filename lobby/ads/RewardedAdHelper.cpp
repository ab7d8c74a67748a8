/*
 * Connects the game to the rewarded-video SDK. awake reads the settings, installs the placeholder
 * SDK if they ask for it and picks the platform's lists; initialise then registers this object as
 * listener and starts the SDK. Three placements rotate for each reward kind: onAdReady raises a
 * placement's flag, playNext shows the current one if its flag is up and loads the next, and
 * onAdDidFinish grants the reward of a finished video and lowers the flag. The fields named ios
 * hold the lists in use on either platform.
 */
#include "lobby/ads/RewardedAdHelper.h"

#include <memory>

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/TypeRegistry.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/ads/BoardAdVideo.h"

ENGINE_REGISTER_COMPONENT(RewardedAdHelper);

namespace {
// The first place of `list` that holds `id`; -1 when none does.
int placeOf(const RewardedAdHelper::Placements& list, const std::string& id) {
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[static_cast<size_t>(i)] == id) return i;
  return -1;
}

const char* resultName(engine::ShowResult r) {
  switch (r) {
    case engine::ShowResult::Failed: return "Failed";
    case engine::ShowResult::Skipped: return "Skipped";
    case engine::ShowResult::Finished: return "Finished";
  }
  return "?";
}
}  // namespace

void RewardedAdHelper::awake() {
  const engine::Settings& settings = engine::Settings::shared();
  iosGameID = settings.text(IosGameIdSetting, "");
  androidGameID = settings.text(AndroidGameIdSetting, "");
  // The development SDK takes the place of the unsupported one; an SDK put in by a test stays.
  if (settings.text(SdkSetting, "") == "development" && !engine::RewardedVideos::shared().isSupported())
    engine::RewardedVideos::install(std::make_unique<engine::DevelopmentRewardedVideos>(BoardAdVideo::present));
  // Comes last, since it copies one of the two game ids read above.
  selectPlatform(settings.text(PlatformSetting, "ios"));
}

void RewardedAdHelper::selectPlatform(const std::string& platform) {
  // For Android the lists and flags are copied over the ios fields, which the loading, showing and
  // callback code works on; the Android flags are not updated afterwards. A name other than
  // "android" takes the ios branch.
  if (platform == "android") {
    currentGameID = androidGameID;
    iosRewardedEnergys = androidRewardedEnergys;
    iosRewardedEnergysState = androidRewardedEnergysState;
    iosRewardedDiamonds = androidRewardedDiamonds;
    iosRewardedDiamondsState = androidRewardedDiamondsState;
  } else {
    currentGameID = iosGameID;
  }
}

void RewardedAdHelper::initialise() {
  engine::RewardedVideos& sdk = engine::RewardedVideos::shared();
  if (!sdk.isSupported()) {
    engine::Log::warning("RewardedAdHelper: rewarded videos are not supported on this platform");
    return;
  }
  if (sdk.isInitialized()) {
    engine::Log::warning("RewardedAdHelper: rewarded videos are already initialised");
    return;
  }
  if (currentGameID.empty()) {
    engine::Log::error("RewardedAdHelper: a game id is required to initialise rewarded videos");
    return;
  }
  // Registered before initialize, so that a callback made during initialisation is not missed. The
  // early returns above leave the current listener untouched.
  engine::RewardedVideos::setListener(this);
  sdk.initialize(currentGameID, enableTestMode, enablePerPlacementLoad);
  sdk.setDebugMode(false);
}

void RewardedAdHelper::onDestroy() {
  // Cleared only if it is still this object, so that a listener registered later keeps its
  // callbacks.
  if (engine::RewardedVideos::listener() == this) engine::RewardedVideos::setListener(nullptr);
}

void RewardedAdHelper::preLoadRewardedDiamondAd() {
  // Loads the placement the next show will use, without moving the index.
  loadAd(iosRewardedDiamonds[static_cast<size_t>(iosRewardedDiamondIndex)]);
}

void RewardedAdHelper::preLoadRewardedEnergyAd() {
  loadAd(iosRewardedEnergys[static_cast<size_t>(iosRewardedEnergyIndex)]);
}

void RewardedAdHelper::loadAd(const std::string& placementId) { engine::RewardedVideos::shared().load(placementId); }

void RewardedAdHelper::showAd(const std::string& placementId) {
  engine::RewardedVideos& sdk = engine::RewardedVideos::shared();
  // The SDK's own readiness is asked again here, as the flags only record what the callbacks last
  // reported.
  if (sdk.isSupported() && sdk.isInitialized() && !sdk.isShowing() && sdk.isReady(placementId)) sdk.show(placementId);
}

bool RewardedAdHelper::playNext(const Placements& list, const Flags& flags, int& index, const char* kind) {
  // The name is taken before the index moves on, because the video to show is the one at the old
  // place.
  const std::string current = list[static_cast<size_t>(index)];
  if (!flags[static_cast<size_t>(index)]) {
    engine::Log::info("Rewarded{} is Not Ready :{}", kind, current);
    return false;
  }
  // Wraps around the three placements: 0 to 1, 1 to 2, 2 back to 0. The next video is requested
  // before the current one is shown, so it can load while the player watches.
  index = (index + 1) % static_cast<int>(list.size());
  loadAd(list[static_cast<size_t>(index)]);
  engine::Log::info("show Rewarded{} Ad:{}", kind, current);
  showAd(current);
  return true;
}

void RewardedAdHelper::loadRewardedDiamondNextAdAndPlay() {
  // When the video is not ready the index stays, so the next try asks for the same placement;
  // meanwhile the player gets a message.
  if (playNext(iosRewardedDiamonds, iosRewardedDiamondsState, iosRewardedDiamondIndex, "Diamond")) return;
  if (NSUICanvas* ui = GameManager::current()->canvas())
    ui->showSingletonMessage(NSLocalize::localizeForCode(NotReadyText));
}

void RewardedAdHelper::loadRewardedEnergyNextAdAndPlay() {
  // The result is not used: an energy video that is not ready leaves just the log line from
  // playNext.
  playNext(iosRewardedEnergys, iosRewardedEnergysState, iosRewardedEnergyIndex, "Energy");
}

void RewardedAdHelper::onAdReady(const std::string& placementId) {
  // Both lists are searched, since the callback brings a bare placement id without the reward
  // kind.
  const int energy = placeOf(iosRewardedEnergys, placementId);
  if (energy >= 0) iosRewardedEnergysState[static_cast<size_t>(energy)] = true;
  const int diamond = placeOf(iosRewardedDiamonds, placementId);
  if (diamond >= 0) iosRewardedDiamondsState[static_cast<size_t>(diamond)] = true;
}

void RewardedAdHelper::onAdDidError(const std::string& message) {
  engine::Log::warning("RewardedAdHelper: {}", message);
}

void RewardedAdHelper::onAdDidStart(const std::string& placementId) {
  engine::Log::info("RewardedAdHelper: video started: {}", placementId);
}

void RewardedAdHelper::onAdDidFinish(const std::string& placementId, engine::ShowResult result) {
  GameManager* gm = GameManager::current();
  if (result != engine::ShowResult::Finished) {
    engine::Log::warning("RewardedAdHelper: video {} ended {}: no reward", placementId, resultName(result));
  } else {
    engine::Log::info("RewardedAdHelper: video {} finished", placementId);
    const int energy = placeOf(iosRewardedEnergys, placementId);
    if (energy >= 0) {
      // The reward is granted only while the flag is up, and the flag drops right after, so a
      // second finish report without a new onAdReady grants nothing.
      if (iosRewardedEnergysState[static_cast<size_t>(energy)]) gm->finishEnergyAd();
      iosRewardedEnergysState[static_cast<size_t>(energy)] = false;
    }
    const int diamond = placeOf(iosRewardedDiamonds, placementId);
    if (diamond >= 0) {
      if (iosRewardedDiamondsState[static_cast<size_t>(diamond)]) gm->finishDiamondAd();
      iosRewardedDiamondsState[static_cast<size_t>(diamond)] = false;
    }
  }
  // Reached for every result, so listeners are also told after a failed or skipped video.
  gm->invokeEventListeners();
}
