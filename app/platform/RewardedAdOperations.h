#pragma once
// What the application object asks of its rewarded-ad component
// (GameManager::adHelper, which the lobby layer supplies): preload the diamond
// placement and show the next diamond video. Without the component the
// application's ad operations do nothing.
class RewardedAdOperations {
 public:
  virtual ~RewardedAdOperations() = default;
  virtual void preLoadRewardedDiamondAd() = 0;
  virtual void loadRewardedDiamondNextAdAndPlay() = 0;
};
