#pragma once
// The help boards that explain one tutorial step, blocker kind, target or
// special mode: each behaves as BoardHelp2 and has a layout of its own, and
// each is opened by its type name (a round's help board, a target cell's info
// button).
#include <string>
#include <vector>

#include "rounds/help/BoardHelpOverlays.h"

#define ROUNDS_HELP_FEATURE_BOARDS(X)      \
  X(BoardHelp3)                            \
  X(BoardHelp4)                            \
  X(BoardHelp5)                            \
  X(BoardHelp6)                            \
  X(BoardHelp7)                            \
  X(BoardHelpGrey201)                      \
  X(BoardHelpBlackHacker202)               \
  X(BoardHelpBlackStar203)                 \
  X(BoardHelpGrey2Grey204)                 \
  X(BoardHelpBlack2Black205)               \
  X(BoardHelpBlack2Lock206)                \
  X(BoardHelpBlack2LockCap207)             \
  X(BoardHelpBlack2LockLayer208)           \
  X(BoardHelpBlack2LockSnow209)            \
  X(BoardHelpSixBomb210)                   \
  X(BoardHelpFiveRocket211)                \
  X(BoardHelpFourAtomic212)                \
  X(BoardHelpCollectCoin)                  \
  X(BoardHelpIce)                          \
  X(BoardHelpLock)                         \
  X(BoardHelpLockCap)                      \
  X(BoardHelpLockLayer3)                   \
  X(BoardHelpItem)                         \
  X(BoardHelpRandomCreateRoundItemLock)    \
  X(BoardHelpRandomCreateRoundItemLockCap) \
  X(BoardHelpRandomRuningRoundItemLock)    \
  X(BoardHelpRandomRuningRoundItemLockCap) \
  X(BoardHelpRandomCreateHackerCap)

#define ROUNDS_DECLARE_HELP_FEATURE_BOARD(Name) \
  class Name : public BoardHelp2 {};
ROUNDS_HELP_FEATURE_BOARDS(ROUNDS_DECLARE_HELP_FEATURE_BOARD)
#undef ROUNDS_DECLARE_HELP_FEATURE_BOARD

namespace BoardHelpFeatures {
// The type names of the feature boards, in the order of the list above.
const std::vector<std::string>& names();
}  // namespace BoardHelpFeatures
