/*
 * Holds the table that tells the shared rank board how each list differs. member() fills one entry
 * from a request record type, and that type also supplies the route, the request factory and the
 * reader of the reply. Code that has an entry can thus send a request and read its rows without
 * knowing the record type.
 */
#include "rounds/rank/RankListMembers.h"

#include "app/net/RankRoutes.h"

namespace {

// The cast is unchecked, so the reply must be a record from the same entry's makeRequest. The
// result is a new vector that shares the entries with the reply.
template <class Wrapper>
RankListMember::Entries entriesOf(SyncToMemoryObject& reply) {
  auto& w = static_cast<Wrapper&>(reply);
  return RankListMember::Entries(w.roundPlayers.begin(), w.roundPlayers.end());
}

template <class Wrapper>
RankListMember member(std::string board, std::string requestMember, bool tapSound, std::string nameMember,
                      std::vector<RankColumn> columns, RankOwnRowTest ownRow) {
  RankListMember m;
  m.board = board;
  m.row = board + "Item";
  // A temporary record is made just to read its route, so the route is written in one place.
  m.route = Wrapper().route;
  m.requestMember = std::move(requestMember);
  m.tapSound = tapSound;
  m.nameMember = std::move(nameMember);
  m.columns = std::move(columns);
  m.ownRow = ownRow;
  m.makeRequest = [] { return std::make_shared<Wrapper>(); };
  m.entries = &entriesOf<Wrapper>;
  return m;
}

// Memory rounds are numbered from 20001; the list shows their place in the chain.
constexpr int MemoryRoundBase = 20000;

}  // namespace

// Built on the first call and constant afterwards, so pointers to its entries stay valid for later
// users. In the memory list a round of 20003 is shown as 3, since its column subtracts 20000.
const std::vector<RankListMember>& rankListMembers() {
  static const std::vector<RankListMember> members = {
      member<GetRoundPlayersWrapper>("BoardRoundRank", "roundId", true, "playerName", {{"scoreTxt_", "score"}},
                                     RankOwnRowTest::PlayerId),
      member<GetTopStarsRoundPlayersWrapper>("BoardRoundStarRank", "", true, "name",
                                             {{"starsTxt_", "stars"}, {"roundTxt_", "round"}}, RankOwnRowTest::EntryId),
      member<GetActivityArcadePlayersWrapper>("BoardActivityArcadeRoundRank", "", false, "playerName",
                                              {{"scoreTxt_", "score"}}, RankOwnRowTest::PlayerId),
      member<GetActivityChallengeRoundPlayersWrapper>("BoardActivityChallengeRoundRank", "roundType", false,
                                                      "playerName", {{"scoreTxt_", "score"}, {"roundTxt_", "round"}},
                                                      RankOwnRowTest::PlayerId),
      member<GetActivityMemoryPlayersWrapper>("BoardActivityMemoryRoundRank", "", false, "playerName",
                                              {{"roundTxt_", "round", MemoryRoundBase}, {"scoreTxt_", "score"}},
                                              RankOwnRowTest::PlayerId),
  };
  return members;
}

// The board name has to match exactly, including case.
const RankListMember* rankListMember(std::string_view board) {
  for (const auto& m : rankListMembers())
    if (m.board == board) return &m;
  return nullptr;
}
