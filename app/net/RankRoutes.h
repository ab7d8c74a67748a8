/*
 * Gives each rank query a record that holds both its input and its answer. Three of the classes
 * take an input, roundId or roundType, and the other four are told apart by their route alone. The
 * answer is in roundPlayers throughout, but its row type differs: five lists hold RoundPlayer,
 * while the two star lists have row types of their own.
 */
#pragma once
// Request records of the rank handler: rank lists of rounds, activities and stars. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.rankHandler.getActivityArcadePlayers"
class GetActivityArcadePlayersWrapper : public SyncToMemoryObject {
  NS_CLASS(GetActivityArcadePlayersWrapper, SyncToMemoryObject)

 public:
  GetActivityArcadePlayersWrapper();
  // A row starts with score 0 and with border and badge 1, so those are the values seen where a
  // reply leaves them out.
  std::vector<std::shared_ptr<RoundPlayer>> roundPlayers;
  // Static, as it describes the class and not one record; a new member is mapped only when it is
  // named there too.
  static void describe(NSClassBuilder<GetActivityArcadePlayersWrapper>& c);
};

// "game.rankHandler.getActivityChallengeRoundPlayers"
class GetActivityChallengeRoundPlayersWrapper : public SyncToMemoryObject {
  NS_CLASS(GetActivityChallengeRoundPlayersWrapper, SyncToMemoryObject)

 public:
  GetActivityChallengeRoundPlayersWrapper();
  // Request member: set it before sending, or it stays 0.
  int roundType = 0;
  std::vector<std::shared_ptr<RoundPlayer>> roundPlayers;
  static void describe(NSClassBuilder<GetActivityChallengeRoundPlayersWrapper>& c);
};

// "game.rankHandler.getActivityMemoryPlayers"
class GetActivityMemoryPlayersWrapper : public SyncToMemoryObject {
  NS_CLASS(GetActivityMemoryPlayersWrapper, SyncToMemoryObject)

 public:
  GetActivityMemoryPlayersWrapper();
  std::vector<std::shared_ptr<RoundPlayer>> roundPlayers;
  static void describe(NSClassBuilder<GetActivityMemoryPlayersWrapper>& c);
};

// "game.rankHandler.getPuzzleRoundStarsPlayers"
class GetPuzzleRoundStarsPlayersWrapper : public SyncToMemoryObject {
  NS_CLASS(GetPuzzleRoundStarsPlayersWrapper, SyncToMemoryObject)

 public:
  GetPuzzleRoundStarsPlayersWrapper();
  // These rows have a name but no playerId, so a player cannot be looked up by id from them.
  std::vector<std::shared_ptr<PuzzleRoundStarPlayer>> roundPlayers;
  static void describe(NSClassBuilder<GetPuzzleRoundStarsPlayersWrapper>& c);
};

// "game.rankHandler.getRoundPlayersByRoundId"
class GetRoundPlayersWrapper : public SyncToMemoryObject {
  NS_CLASS(GetRoundPlayersWrapper, SyncToMemoryObject)

 public:
  GetRoundPlayersWrapper();
  // Request member that picks the round by its id, where the two roundType queries pick by type.
  int roundId = 0;
  std::vector<std::shared_ptr<RoundPlayer>> roundPlayers;
  static void describe(NSClassBuilder<GetRoundPlayersWrapper>& c);
};

// "game.rankHandler.getSingleRoundPlayers"
class GetSingleRoundPlayersWrapper : public SyncToMemoryObject {
  NS_CLASS(GetSingleRoundPlayersWrapper, SyncToMemoryObject)

 public:
  GetSingleRoundPlayersWrapper();
  int roundType = 0;
  std::vector<std::shared_ptr<RoundPlayer>> roundPlayers;
  static void describe(NSClassBuilder<GetSingleRoundPlayersWrapper>& c);
};

// "game.rankHandler.getTopStarsRoundPlayers"
class GetTopStarsRoundPlayersWrapper : public SyncToMemoryObject {
  NS_CLASS(GetTopStarsRoundPlayersWrapper, SyncToMemoryObject)

 public:
  GetTopStarsRoundPlayersWrapper();
  // Rows count stars and have no score, so code written for RoundPlayer does not fit them.
  std::vector<std::shared_ptr<RoundStarPlayer>> roundPlayers;
  static void describe(NSClassBuilder<GetTopStarsRoundPlayersWrapper>& c);
};
