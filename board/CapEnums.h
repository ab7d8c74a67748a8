#pragma once
// The enumerations of the board: piece kinds, surface colours, bonuses, the six
// neighbour directions and the animation states of frame-animated pieces. Their
// numbers are stored in round saves and configuration tables, so they are fixed.
#include "framework/data/NSEnum.h"

// The round records read piece kinds and round types, so the shell declares them.
#include "app/records/BoardEnums.h"

// The colour that matching compares; 0 never matches.
NS_ENUM(CapColor, None = 0, Red = 100, Green = 101, Blue = 102, Yellow = 103, Orange = 104, Pink = 105, Purple = 106,
        InvisibleGreen = 107, DarkPink = 108, Golden = 109, Cyan = 110, Navy = 111, Brown = 112, DarkPurple = 113,
        DarkRed = 114, DarkBlue = 115, LightPurple = 116, DarkOrange = 117, BlackishGreen = 118, Black = 200,
        Grey = 201, BlackHacker = 202, BlackStar = 203, Grey2Grey = 204, Black2Black = 205, Black2Lock = 206,
        Black2LockCap = 207, Black2LockLayer3 = 208, Black2LockSnow = 209, Black6Bomb = 210)

// The bonus a colour cap carries.
NS_ENUM(CapBonusType, None = 0, X2 = 1, X3 = 2, X5 = 3, Star = 4, Coin = 5, Clock = 6, Letter = 7)

// The six neighbours of a cell; UNKOWN is no neighbour.
NS_ENUM(CapDirection, SE = 0, S = 1, SW = 2, NW = 3, N = 4, NE = 5, UNKOWN = 6)

// Animation states of frame-animated pieces; CapWillFlip is a mark, not an animation.
NS_ENUM(GameCharacterState, Unkown = 0, TapStart = 1, TapKeeping = 2, TapMoving = 3, TapFinishing = 4, TapEnd = 5,
        CapIdle = 100, CapSelected = 101, CapBorderBlink = 102, CapStarBlink = 103, CapFlip = 104, CapFlipBack = 105,
        CapFallOff = 106, CapBlast = 107, CapFlip360 = 108, CapFlip360Back = 109, CapFlipFast = 110, CapWillFlip = 1000)

// Kind classes: colour caps (the only ones that match) lie below 200, blockers
// from 200 to 212, special caps from 300 on.
inline bool isColorCapType(CapType t) { return static_cast<int>(t) < 200; }
inline bool isBlockerCapType(CapType t) { return static_cast<int>(t) >= 200 && static_cast<int>(t) <= 212; }
inline bool isSpecialCapType(CapType t) { return static_cast<int>(t) >= 300; }
