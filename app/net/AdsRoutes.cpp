/*
 * Gives each diamond and energy ad record its route, with a load, a start and a finish request for
 * both rewards. None of the classes maps members or overrides syncToMemory, so requests and
 * replies are handled entirely by the base class, and the route is the only difference between
 * them.
 */
#include "app/net/AdsRoutes.h"

#include "app/net/PlayerData.h"

FinishDiamondAdWrapper::FinishDiamondAdWrapper() : SyncToMemoryObject("game.unityAdsHandler.finishDiamondAd") {}

FinishEnergyAdWrapper::FinishEnergyAdWrapper() : SyncToMemoryObject("game.unityAdsHandler.finishEnergyAd") {}

LoadDiamondAdWrapper::LoadDiamondAdWrapper() : SyncToMemoryObject("game.unityAdsHandler.loadDiamondAd") {}

LoadEnergyAdWrapper::LoadEnergyAdWrapper() : SyncToMemoryObject("game.unityAdsHandler.loadEnergyAd") {}

StartDiamondAdWrapper::StartDiamondAdWrapper() : SyncToMemoryObject("game.unityAdsHandler.startDiamondAd") {}

StartEnergyAdWrapper::StartEnergyAdWrapper() : SyncToMemoryObject("game.unityAdsHandler.startEnergyAd") {}

NS_REGISTER_CLASS(FinishDiamondAdWrapper);
NS_REGISTER_CLASS(FinishEnergyAdWrapper);
NS_REGISTER_CLASS(LoadDiamondAdWrapper);
NS_REGISTER_CLASS(LoadEnergyAdWrapper);
NS_REGISTER_CLASS(StartDiamondAdWrapper);
NS_REGISTER_CLASS(StartEnergyAdWrapper);
