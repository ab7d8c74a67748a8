/*
 * Ties each rank query to its server route and to the names its members have in the messages. A
 * constructor hands the route to the base class, and describe() lists each member with a flag for
 * its direction, sent with the request or filled from the reply. No class here overrides
 * syncToMemory(), so the rows are left in roundPlayers for the caller to read.
 */
#include "app/net/RankRoutes.h"

#include "app/net/PlayerData.h"

namespace {
// Short names for the direction flags; the unnamed namespace lets other source files define their
// own req and res without a clash.
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

GetActivityArcadePlayersWrapper::GetActivityArcadePlayersWrapper()
    : SyncToMemoryObject("game.rankHandler.getActivityArcadePlayers") {}
void GetActivityArcadePlayersWrapper::describe(NSClassBuilder<GetActivityArcadePlayersWrapper>& c) {
  c.field("roundPlayers", &GetActivityArcadePlayersWrapper::roundPlayers, res);
}

GetActivityChallengeRoundPlayersWrapper::GetActivityChallengeRoundPlayersWrapper()
    : SyncToMemoryObject("game.rankHandler.getActivityChallengeRoundPlayers") {}
void GetActivityChallengeRoundPlayersWrapper::describe(NSClassBuilder<GetActivityChallengeRoundPlayersWrapper>& c) {
  // roundType is the one input. The list has the same key as in the other rank routes, so the key
  // alone does not tell which query a reply answers.
  c.field("roundType", &GetActivityChallengeRoundPlayersWrapper::roundType, req)
      .field("roundPlayers", &GetActivityChallengeRoundPlayersWrapper::roundPlayers, res);
}

GetActivityMemoryPlayersWrapper::GetActivityMemoryPlayersWrapper()
    : SyncToMemoryObject("game.rankHandler.getActivityMemoryPlayers") {}
void GetActivityMemoryPlayersWrapper::describe(NSClassBuilder<GetActivityMemoryPlayersWrapper>& c) {
  c.field("roundPlayers", &GetActivityMemoryPlayersWrapper::roundPlayers, res);
}

GetPuzzleRoundStarsPlayersWrapper::GetPuzzleRoundStarsPlayersWrapper()
    : SyncToMemoryObject("game.rankHandler.getPuzzleRoundStarsPlayers") {}
void GetPuzzleRoundStarsPlayersWrapper::describe(NSClassBuilder<GetPuzzleRoundStarsPlayersWrapper>& c) {
  // The rows are PuzzleRoundStarPlayer, whose keys are puzzleRound and puzzleStars rather than
  // round and score.
  c.field("roundPlayers", &GetPuzzleRoundStarsPlayersWrapper::roundPlayers, res);
}

// The route ends in ByRoundId, which the class name lacks, so a route cannot be worked out from
// its class name.
GetRoundPlayersWrapper::GetRoundPlayersWrapper() : SyncToMemoryObject("game.rankHandler.getRoundPlayersByRoundId") {}
void GetRoundPlayersWrapper::describe(NSClassBuilder<GetRoundPlayersWrapper>& c) {
  c.field("roundId", &GetRoundPlayersWrapper::roundId, req)
      .field("roundPlayers", &GetRoundPlayersWrapper::roundPlayers, res);
}

GetSingleRoundPlayersWrapper::GetSingleRoundPlayersWrapper()
    : SyncToMemoryObject("game.rankHandler.getSingleRoundPlayers") {}
void GetSingleRoundPlayersWrapper::describe(NSClassBuilder<GetSingleRoundPlayersWrapper>& c) {
  c.field("roundType", &GetSingleRoundPlayersWrapper::roundType, req)
      .field("roundPlayers", &GetSingleRoundPlayersWrapper::roundPlayers, res);
}

GetTopStarsRoundPlayersWrapper::GetTopStarsRoundPlayersWrapper()
    : SyncToMemoryObject("game.rankHandler.getTopStarsRoundPlayers") {}
void GetTopStarsRoundPlayersWrapper::describe(NSClassBuilder<GetTopStarsRoundPlayersWrapper>& c) {
  c.field("roundPlayers", &GetTopStarsRoundPlayersWrapper::roundPlayers, res);
}

// Each of the seven classes of the header has one line here; keep the two in step when adding a
// route.
NS_REGISTER_CLASS(GetActivityArcadePlayersWrapper);
NS_REGISTER_CLASS(GetActivityChallengeRoundPlayersWrapper);
NS_REGISTER_CLASS(GetActivityMemoryPlayersWrapper);
NS_REGISTER_CLASS(GetPuzzleRoundStarsPlayersWrapper);
NS_REGISTER_CLASS(GetRoundPlayersWrapper);
NS_REGISTER_CLASS(GetSingleRoundPlayersWrapper);
NS_REGISTER_CLASS(GetTopStarsRoundPlayersWrapper);
