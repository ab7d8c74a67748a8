#pragma once
// The rewarded-video component on "_GameManager": initialises the ad SDK with
// the game id of the platform in use, keeps three placements per reward kind
// with a ready flag each and a rotating index, loads and shows them, and
// reports a fully watched video of a ready placement to the application
// object. The placements, ids and platform come from the deployment settings.
#include <array>
#include <string>

#include "app/platform/RewardedAdOperations.h"
#include "engine/core/Component.h"
#include "engine/platform/RewardedVideos.h"

class RewardedAdHelper : public engine::Component, public RewardedAdOperations, public engine::RewardedVideoListener {
 public:
  // Settings: the ad platform ("android" or "ios"), the ad network's game id of each build, and
  // the SDK in use ("development": the always-ready placeholder; otherwise the platform's own,
  // which this system does not support).
  static constexpr const char* PlatformSetting = "adPlatform";
  static constexpr const char* IosGameIdSetting = "adIosGameId";
  static constexpr const char* AndroidGameIdSetting = "adAndroidGameId";
  static constexpr const char* SdkSetting = "rewardedVideos";
  static constexpr const char* NotReadyText = "正在加载广告...请稍后再试";

  using Placements = std::array<std::string, 3>;
  using Flags = std::array<bool, 3>;

  std::string iosGameID;
  std::string androidGameID;
  bool enableTestMode = false;
  bool enablePerPlacementLoad = true;
  std::string currentGameID;
  Placements iosRewardedEnergys{"IOSRewardedEnergy1", "IOSRewardedEnergy2", "IOSRewardedEnergy3"};
  Flags iosRewardedEnergysState{};
  Placements androidRewardedEnergys{"AndroidRewardedEnergy1", "AndroidRewardedEnergy2", "AndroidRewardedEnergy3"};
  Flags androidRewardedEnergysState{};
  int iosRewardedEnergyIndex = 0;
  Placements iosRewardedDiamonds{"IOSRewardedDiamond1", "IOSRewardedDiamond2", "IOSRewardedDiamond3"};
  Flags iosRewardedDiamondsState{};
  Placements androidRewardedDiamonds{"AndroidRewardedDiamond1", "AndroidRewardedDiamond2", "AndroidRewardedDiamond3"};
  Flags androidRewardedDiamondsState{};
  int iosRewardedDiamondIndex = 0;

  // Picks the values of the platform in use (on Android the Android lists become the lists in use).
  void selectPlatform(const std::string& platform);
  // The SDK initialisation of the first frame.
  void initialise();

  void preLoadRewardedDiamondAd() override;
  void preLoadRewardedEnergyAd();
  void loadAd(const std::string& placementId);
  void showAd(const std::string& placementId);
  void loadRewardedDiamondNextAdAndPlay() override;
  void loadRewardedEnergyNextAdAndPlay();

  void onAdReady(const std::string& placementId) override;
  void onAdDidError(const std::string& message) override;
  void onAdDidStart(const std::string& placementId) override;
  void onAdDidFinish(const std::string& placementId, engine::ShowResult result) override;

 protected:
  void awake() override;
  void start() override { initialise(); }
  void onDestroy() override;

 private:
  // Shows the placement at `index` of `list` when its flag is set; moves the index on and loads
  // the next one. False (nothing shown, index kept) when the current one is not ready.
  bool playNext(const Placements& list, const Flags& flags, int& index, const char* kind);
};
