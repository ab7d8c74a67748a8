#pragma once
// The enumerations of the application's records: what rewards and prices
// count, item kinds, mail, round and star states, upload states, sound
// switches, single-player round kinds and modes, and login and server states.
// Records read them by name or number and write them as numbers.
#include "framework/data/NSEnum.h"

NS_ENUM(ClassType, None = 0, Money = 1, Diamond = 5, Energy = 6, ItemType = 22, Border = 23)
// Consumable items; the special caps carry their cap type numbers.
NS_ENUM(ItemType, None = 0, Steps = 1, EnergyBottle = 4, Cap = 5, Gun = 300, Alien = 301, Rocket = 302, Atomic = 303,
        Paint = 304, Bomb = 305, Opener = 306)
NS_ENUM(ShopType, Money = 1, Diamond = 2)
NS_ENUM(MailState, New = 0, Read = 1, Reward = 2)
NS_ENUM(MailType, System = 0, Personal = 1, Soicety = 2, SoicityInvite = 3)
NS_ENUM(RoundState, NotPass = 0, PassedNotCollect = 1, Collected = 2)
NS_ENUM(RoundStarState, NotPass = 0, PassedNotCollect = 1, Collected = 2)
// Whether a locally kept score has been uploaded.
NS_ENUM(SendArcadeState, No = 0, OK = 1)
NS_ENUM(SoundState, On = 0, Off = 1)
NS_ENUM(BorderLockState, Locked = 0, OK = 1)
NS_ENUM(OpenState, Close = 0, Opened = 1)
NS_ENUM(ChallengeRoundOpenType, Close = 0, Classic = 1, Survival = 2, Arcade = 3, AllOpen = 4)
NS_ENUM(SingleRoundType, Undefined = 0, Classic = 1, Survival = 2, Arcade = 3, Memory = 4, Puzzle = 5)
NS_ENUM(SingleGameMode, Undefined = 0, Activity = 1, Single = 2)
NS_ENUM(SingleRoundDifficulty, Undefined = 0, Easy = 1, Medium = 2, Hard = 3, Mad = 4)
NS_ENUM(SellState, No = 0, Sold = 1)
NS_ENUM(BindingType, Unkown = 0, GameCenter = 1, UserPassword = 2)
NS_ENUM(ServerListState, Normal = 1, Full = 2, Maintaining = 3, UpdateToNew = 4)
NS_ENUM(ConnectType, ASync = 0, Sync = 1, Cpp = 2, Http = 3)
