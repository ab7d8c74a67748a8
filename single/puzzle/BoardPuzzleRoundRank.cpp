/*
 * Describes the puzzle star rank board to the shared rank list code: member holds the request, the
 * columns and the own-row test as data, and the registration at the end builds the layouts from
 * it.
 */
#include "single/puzzle/BoardPuzzleRoundRank.h"

#include <memory>

#include "app/net/RankRoutes.h"
#include "engine/core/TypeRegistry.h"
#include "rounds/rank/RankListLayouts.h"
#include "rounds/rank/RankListMembers.h"

ENGINE_REGISTER_COMPONENT(BoardPuzzleRoundRank);
ENGINE_REGISTER_COMPONENT(BoardPuzzleRoundRankItem);

const RankListMember& BoardPuzzleRoundRank::member() {
  // Built on first use, so it is ready even when the registration below asks for it during static
  // initialisation.
  static const RankListMember m = [] {
    RankListMember r;
    r.board = "BoardPuzzleRoundRank";
    r.row = "BoardPuzzleRoundRankItem";
    r.route = GetPuzzleRoundStarsPlayersWrapper().route;
    r.tapSound = true;
    r.nameMember = "name";
    r.columns = {{"scoreTxt_", "puzzleRound"}, {"starTxt_", "puzzleStars"}};
    r.ownRow = RankOwnRowTest::EntryId;
    r.makeRequest = [] { return std::make_shared<GetPuzzleRoundStarsPlayersWrapper>(); };
    r.entries = [](SyncToMemoryObject& reply) {
      // The cast holds because makeRequest creates exactly this type; the two have to change
      // together.
      auto& w = static_cast<GetPuzzleRoundStarsPlayersWrapper&>(reply);
      return RankListMember::Entries(w.roundPlayers.begin(), w.roundPlayers.end());
    };
    return r;
  }();
  return m;
}

namespace {
const bool registered = [] {
  registerRankListLayouts(BoardPuzzleRoundRank::member(), "解谜星星排行");
  return true;
}();
}  // namespace
