/*
 * Holds what the client sends about rounds and what the server answers, in one record for each
 * exchange. The caller fills the request members; when the reply has been read, syncToMemory()
 * moves its lists into the player's data. Which members are sent and which are filled is settled
 * in describe(), not by their order or type here.
 */
#pragma once
// Request records of the round handler: adventure rounds, puzzle stars and star rewards. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.roundHandler.finishAdventureRound"
class FinishAdventureRoundWrapper : public SyncToMemoryObject {
  NS_CLASS(FinishAdventureRoundWrapper, SyncToMemoryObject)

 public:
  FinishAdventureRoundWrapper();
  // The four local members are sent and start at 0, so the caller has to set each one that
  // matters.
  int localRound = 0;
  int localStar = 0;
  float localScore = 0.f;
  int localState = 0;
  std::vector<std::shared_ptr<RoundData>> advRoundDatas;
  // Overrides must call the base version first, as those in this group of records do.
  void syncToMemory() override;
  static void describe(NSClassBuilder<FinishAdventureRoundWrapper>& c);
};

// "game.roundHandler.loadPuzzleRoundDatas"
class LoadPuzzleRoundDatasWrapper : public SyncToMemoryObject {
  NS_CLASS(LoadPuzzleRoundDatasWrapper, SyncToMemoryObject)

 public:
  LoadPuzzleRoundDatasWrapper();
  // Stars as bare numbers, unlike the RoundData records of the adventure routes.
  std::vector<int> puzzleRoundstars;
  void syncToMemory() override;
  static void describe(NSClassBuilder<LoadPuzzleRoundDatasWrapper>& c);
};

// "game.roundHandler.startAdventureRound"
class StartAdventureRoundWrapper : public SyncToMemoryObject {
  NS_CLASS(StartAdventureRoundWrapper, SyncToMemoryObject)

 public:
  StartAdventureRoundWrapper();
  // Sent; it may hold several ids, and it starts empty when no item is used.
  std::vector<int> useItemIds;
  std::vector<std::shared_ptr<Item>> items;
  void syncToMemory() override;
  static void describe(NSClassBuilder<StartAdventureRoundWrapper>& c);
};

// "game.roundHandler.updateAdventureRoundState"
class UpdateAdventureRoundStateWrapper : public SyncToMemoryObject {
  NS_CLASS(UpdateAdventureRoundStateWrapper, SyncToMemoryObject)

 public:
  UpdateAdventureRoundStateWrapper();
  // roundId and bigRoundId are both sent and both ints, so swapping them would compile unnoticed.
  int roundId = 0;
  int bigRoundId = 0;
  std::vector<std::shared_ptr<RoundData>> advRoundDatas;
  // May be empty, in which case syncToMemory() skips it.
  std::vector<std::shared_ptr<Item>> outputGroupItems;
  void syncToMemory() override;
  static void describe(NSClassBuilder<UpdateAdventureRoundStateWrapper>& c);
};

// "game.roundHandler.updatePuzzleRoundDatas"
class UpdatePuzzleRoundDatasWrapper : public NSAsyncNetEntity {
  NS_CLASS(UpdatePuzzleRoundDatasWrapper, NSAsyncNetEntity)

 public:
  UpdatePuzzleRoundDatasWrapper();
  // The whole upload is this one string, which the caller has to build; nothing here checks its
  // form.
  std::string starStr;
  static void describe(NSClassBuilder<UpdatePuzzleRoundDatasWrapper>& c);
};

// "game.roundHandler.updateRoundStarDatas"
class UpdateRoundStarDatasWrapper : public SyncToMemoryObject {
  NS_CLASS(UpdateRoundStarDatasWrapper, SyncToMemoryObject)

 public:
  UpdateRoundStarDatasWrapper();
  int roundStarId = 0;
  // Sent as a single int; the states that come back are the list roundStarStates.
  int state = 0;
  std::vector<int> roundStarStates;
  std::vector<std::shared_ptr<Item>> items;
  std::vector<std::shared_ptr<Item>> outputGroupItems;
  void syncToMemory() override;
  static void describe(NSClassBuilder<UpdateRoundStarDatasWrapper>& c);
};
