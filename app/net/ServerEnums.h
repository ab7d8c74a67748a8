#pragma once
// Enumerations that travel between the client and the game server (as numbers
// in requests, as a name or a number in replies) and that the application's
// records share: reward kinds, mail, round and star states, activity openings,
// single-player round kinds, account binding and how requests travel.
#include "framework/data/NSEnum.h"

// What a reward, price or item count counts.
NS_ENUM(ClassType, None = 0, Money = 1, Diamond = 5, Energy = 6, ItemType = 22, Border = 23)

NS_ENUM(MailState, New = 0, Read = 1, Reward = 2)
NS_ENUM(MailType, System = 0, Personal = 1, Soicety = 2, SoicityInvite = 3)
NS_ENUM(RoundState, NotPass = 0, PassedNotCollect = 1, Collected = 2)
NS_ENUM(RoundStarState, NotPass = 0, PassedNotCollect = 1, Collected = 2)
NS_ENUM(SellState, No = 0, Sold = 1)
NS_ENUM(ChallengeRoundOpenType, Close = 0, Classic = 1, Survival = 2, Arcade = 3, AllOpen = 4)
NS_ENUM(SingleRoundType, Undefined = 0, Classic = 1, Survival = 2, Arcade = 3, Memory = 4, Puzzle = 5)
NS_ENUM(BindingType, Unkown = 0, GameCenter = 1, UserPassword = 2)
NS_ENUM(ServerListState, Normal = 1, Full = 2, Maintaining = 3, UpdateToNew = 4)

// How requests to the game server travel: asynchronous or blocking socket connect, a native
// transport (reserved: nothing is sent), or HTTP form posts.
NS_ENUM(ConnectType, ASync = 0, Sync = 1, Cpp = 2, Http = 3)
