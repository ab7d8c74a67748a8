#pragma once
// The rank list boards as data: for each board its request record and the
// request member the opener's value goes into, its row class, the value
// columns of its rows and how the player's own entry is recognised. One board
// class (BoardRankList) and one row class (BoardRankListItem) read this table.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NSAsyncNetEntity;
class SyncToMemoryObject;

// How the player's own entry of a list is told.
enum class RankOwnRowTest {
  PlayerId,  // the entry's "playerId" equals the player's id
  EntryId,   // the entry's record id ("id" of the reply) equals the player's id
};

// One value column of a row: the row's text widget, the entry's member shown, less `subtract`.
struct RankColumn {
  std::string widget;
  std::string member;
  int subtract = 0;
};

struct RankListMember {
  using Entries = std::vector<std::shared_ptr<NSAsyncNetEntity>>;

  std::string board;
  std::string row;
  std::string route;
  // The request member that takes the opener's value ("roundId", "roundType"), empty for none.
  std::string requestMember;
  // The load plays the tap sound.
  bool tapSound = false;
  // The entry member holding the player's name.
  std::string nameMember;
  std::vector<RankColumn> columns;
  RankOwnRowTest ownRow = RankOwnRowTest::PlayerId;
  // A new request record of the board's route.
  std::function<std::shared_ptr<SyncToMemoryObject>()> makeRequest;
  // The entries of a reply ("roundPlayers"), in the order received.
  std::function<Entries(SyncToMemoryObject&)> entries;
};

// The members of the round screens: round, stars, arcade, challenge, memory.
const std::vector<RankListMember>& rankListMembers();
// The member of a board type name, or null.
const RankListMember* rankListMember(std::string_view board);
