#pragma once
// Request records of the rewarded-video handler: diamond and energy rewards. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.unityAdsHandler.finishDiamondAd"
class FinishDiamondAdWrapper : public SyncToMemoryObject {
  NS_CLASS(FinishDiamondAdWrapper, SyncToMemoryObject)

 public:
  FinishDiamondAdWrapper();
};

// "game.unityAdsHandler.finishEnergyAd"
class FinishEnergyAdWrapper : public SyncToMemoryObject {
  NS_CLASS(FinishEnergyAdWrapper, SyncToMemoryObject)

 public:
  FinishEnergyAdWrapper();
};

// "game.unityAdsHandler.loadDiamondAd"
class LoadDiamondAdWrapper : public SyncToMemoryObject {
  NS_CLASS(LoadDiamondAdWrapper, SyncToMemoryObject)

 public:
  LoadDiamondAdWrapper();
};

// "game.unityAdsHandler.loadEnergyAd"
class LoadEnergyAdWrapper : public SyncToMemoryObject {
  NS_CLASS(LoadEnergyAdWrapper, SyncToMemoryObject)

 public:
  LoadEnergyAdWrapper();
};

// "game.unityAdsHandler.startDiamondAd"
class StartDiamondAdWrapper : public SyncToMemoryObject {
  NS_CLASS(StartDiamondAdWrapper, SyncToMemoryObject)

 public:
  StartDiamondAdWrapper();
};

// "game.unityAdsHandler.startEnergyAd"
class StartEnergyAdWrapper : public SyncToMemoryObject {
  NS_CLASS(StartEnergyAdWrapper, SyncToMemoryObject)

 public:
  StartEnergyAdWrapper();
};
