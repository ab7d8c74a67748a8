#pragma once
// The enumerations a round row carries and the board games share: piece kinds,
// the kinds of online round and the per-move special modes. The round table
// (ClassicRound) reads them, so they live with the records; the board game
// gives them their behaviour.
#include "framework/data/NSEnum.h"

// The kind of a piece; the piece class of a kind is "Cap" followed by its number.
NS_ENUM(CapType, Uninitialized = 0, Red = 100, Green = 101, Blue = 102, Yellow = 103, Orange = 104, Pink = 105,
        Purple = 106, DarkGreen = 107, DarkPink = 108, Golden = 109, Cyan = 110, Navy = 111, Brown = 112,
        DarkPurple = 113, DarkRed = 114, DarkBlue = 115, LightPurple = 116, DarkOrange = 117, BlackishGreen = 118,
        Black = 200, Grey = 201, BlackHacker = 202, BlackStar = 203, Grey2Grey = 204, Black2Black = 205,
        Black2Lock = 206, Black2LockCap = 207, Black2LockLayer3 = 208, Black2LockSnow = 209, SixBomb = 210,
        FiveRocket = 211, FourAtomic = 212, Gun = 300, Alien = 301, Rocket = 302, Atomic = 303, Paint = 304, Bomb = 305,
        Opener = 306)

// What an online round asks of the player.
NS_ENUM(RoundType, AnyCap = 0, Specified = 1, Memory = 2, Puzzle = 3, Letter = 4, Ice = 5, Grey = 6, CollectCoin = 7,
        Lock = 8, LockCap = 9, BlackStar = 10, LockLayer3 = 11, ActivityMemory = 12, ActivityArcade = 13,
        Black2Lock = 14, Grey2Grey = 15, Black2LockLayer3 = 16, Black2Black = 17, Black2LockCap = 18,
        Black2LockSnow = 19, RandomGrey = 20, RandomBlackStar = 21, RandomBlack2Lock = 22, RandomGrey2Grey = 23,
        RandomBlack2LockLayer3 = 24, RandomBlack2Black = 25, RandomBlack2LockCap = 26, RandomBlack2LockSnow = 27,
        RandomIce = 28, RandomLock = 29, RandomLockCap = 30, RandomLockLayer3 = 31, BlackHacker = 32,
        RandomSpecified = 33, RandomSixBomb = 34, RandomFiveRocket = 35, RandomFourAtomic = 36)

// What a round does once per settled move.
NS_ENUM(SpecialMode, None = 0, RandomCreateRoundItemLock = 1, RandomCreateRoundItemLockCap = 2,
        RandomRuningRoundItemLock = 3, RandomRuningRoundItemLockCap = 4, RandomCreateHackerCap = 5)
