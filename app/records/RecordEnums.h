#pragma once
// The enumerations of the application's records: what rewards and prices
// count, item kinds, mail, round and star states, upload states, sound
// switches, single-player round kinds and modes, and login and server states.
// Records read them by name or number and write them as numbers.
// The enumerations that also travel to and from the game server are declared
// with the server records and shared from there.
#include "app/net/ServerEnums.h"
#include "framework/data/NSEnum.h"

// Consumable items; the special caps carry their cap type numbers.
NS_ENUM(ItemType, None = 0, Steps = 1, EnergyBottle = 4, Cap = 5, Gun = 300, Alien = 301, Rocket = 302, Atomic = 303,
        Paint = 304, Bomb = 305, Opener = 306)
NS_ENUM(ShopType, Money = 1, Diamond = 2)
// Whether a locally kept score has been uploaded.
NS_ENUM(SendArcadeState, No = 0, OK = 1)
NS_ENUM(SoundState, On = 0, Off = 1)
NS_ENUM(BorderLockState, Locked = 0, OK = 1)
NS_ENUM(OpenState, Close = 0, Opened = 1)
NS_ENUM(SingleGameMode, Undefined = 0, Activity = 1, Single = 2)
NS_ENUM(SingleRoundDifficulty, Undefined = 0, Easy = 1, Medium = 2, Hard = 3, Mad = 4)
