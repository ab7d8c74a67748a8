/*
 * Declares one record type for each activity request, holding both what is sent and what comes
 * back. Types based on SyncToMemoryObject can pass their reply on through syncToMemory, while
 * those based directly on NSAsyncNetEntity just deliver a score and report an errorCode. Members
 * are plain public fields: the caller sets the request ones before sync() or async() and reads the
 * response ones after the reply. Which field goes in which direction is decided by describe, not
 * by its place in the class. A class without describe adds no fields of its own.
 */
#pragma once
// Request records of the activity handler: arcade, challenge, memory and single-player rounds. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.activityHandler.buyActivityArcadeTimes"
class BuyActivityArcadeTimesWrapper : public SyncToMemoryObject {
  // The second argument names the direct base and has to agree with the base in the class head.
  NS_CLASS(BuyActivityArcadeTimesWrapper, SyncToMemoryObject)

 public:
  BuyActivityArcadeTimesWrapper();
};

// "game.activityHandler.buyActivityChallengeRoundTimes"
class BuyActivityChallengeRoundTimesWrapper : public SyncToMemoryObject {
  NS_CLASS(BuyActivityChallengeRoundTimesWrapper, SyncToMemoryObject)

 public:
  BuyActivityChallengeRoundTimesWrapper();
};

// "game.activityHandler.buyActivityMemoryTimes"
class BuyActivityMemoryTimesWrapper : public SyncToMemoryObject {
  NS_CLASS(BuyActivityMemoryTimesWrapper, SyncToMemoryObject)

 public:
  BuyActivityMemoryTimesWrapper();
};

// "game.activityHandler.finishActivityArcade"
class FinishActivityArcadeWrapper : public NSAsyncNetEntity {
  // The base here is NSAsyncNetEntity, so there is no syncToMemory to call after the reply; a
  // caller checks hasServerError and is done.
  NS_CLASS(FinishActivityArcadeWrapper, NSAsyncNetEntity)

 public:
  FinishActivityArcadeWrapper();
  // A member of this class alone, unlike the score of FinishActivityMemoryRoundWrapper, which is
  // inherited and overwritten by the reply.
  float score = 0.f;
  // Held as text, so the caller has to format it before sending.
  std::string scoreTime;
  static void describe(NSClassBuilder<FinishActivityArcadeWrapper>& c);
};

// "game.activityHandler.finishActivityChallengeRound"
class FinishActivityChallengeRoundWrapper : public NSAsyncNetEntity {
  NS_CLASS(FinishActivityChallengeRoundWrapper, NSAsyncNetEntity)

 public:
  FinishActivityChallengeRoundWrapper();
  // The request members start at zero, and the record does not check that they were set; fill them
  // before sending.
  int round = 0;
  int roundType = 0;
  float score = 0.f;
  std::string scoreTime;
  static void describe(NSClassBuilder<FinishActivityChallengeRoundWrapper>& c);
};

// "game.activityHandler.finishActivityMemoryRound"
class FinishActivityMemoryRoundWrapper : public SyncToMemoryObject {
  NS_CLASS(FinishActivityMemoryRoundWrapper, SyncToMemoryObject)

 public:
  FinishActivityMemoryRoundWrapper();
  // Request only, so after the reply it still names the round that was sent.
  int roundId = 0;
  // `score` is the totals member: sent as the round's score, filled from the reply with the
  // player's score total (a member of its own would hide the total from the reply).
  std::shared_ptr<ActivityMemoryRoundData> activityMemoryDatas;
  // Call it after a reply without error. It uses what the last reply carried, and passes null for
  // the memory data if that key was absent or null.
  void syncToMemory() override;
  static void describe(NSClassBuilder<FinishActivityMemoryRoundWrapper>& c);
};

// "game.activityHandler.finishSingleGameRound"
class FinishSingleGameRoundWrapper : public NSAsyncNetEntity {
  NS_CLASS(FinishSingleGameRoundWrapper, NSAsyncNetEntity)

 public:
  FinishSingleGameRoundWrapper();
  // Set by the caller together with roundType, score and scoreTime; none of the four is changed by
  // the reply.
  int round = 0;
  int roundType = 0;
  float score = 0.f;
  std::string scoreTime;
  static void describe(NSClassBuilder<FinishSingleGameRoundWrapper>& c);
};

// "game.activityHandler.loadActivityArcade"
class LoadActivityArcadeWrapper : public SyncToMemoryObject {
  NS_CLASS(LoadActivityArcadeWrapper, SyncToMemoryObject)

 public:
  LoadActivityArcadeWrapper();
};

// "game.activityHandler.loadActivityChallengeRound"
class LoadActivityChallengeRoundWrapper : public SyncToMemoryObject {
  NS_CLASS(LoadActivityChallengeRoundWrapper, SyncToMemoryObject)

 public:
  LoadActivityChallengeRoundWrapper();
  // Filled from the reply. A new record starts as Close, so a round does not look open before the
  // server has answered.
  ChallengeRoundOpenType challengeOpenType = ChallengeRoundOpenType::Close;
  static void describe(NSClassBuilder<LoadActivityChallengeRoundWrapper>& c);
};

// "game.activityHandler.loadActivityMemoryRoundStates"
class LoadActivityMemoryRoundStatesWrapper : public SyncToMemoryObject {
  NS_CLASS(LoadActivityMemoryRoundStatesWrapper, SyncToMemoryObject)

 public:
  LoadActivityMemoryRoundStatesWrapper();
  // Null in a new record. Test received("activityMemoryDatas") rather than the pointer when a
  // record is reused, as that answer belongs to the last reply read.
  std::shared_ptr<ActivityMemoryRoundData> activityMemoryDatas;
  void syncToMemory() override;
  static void describe(NSClassBuilder<LoadActivityMemoryRoundStatesWrapper>& c);
};

// "game.activityHandler.startActivityArcadeRound"
class StartActivityArcadeRoundWrapper : public SyncToMemoryObject {
  NS_CLASS(StartActivityArcadeRoundWrapper, SyncToMemoryObject)

 public:
  StartActivityArcadeRoundWrapper();
  // Request side: the ids are set before sending. An empty vector is the starting value.
  std::vector<int> useItemIds;
  // Response side: the elements are shared pointers, so a copy of this vector refers to the same
  // Item objects.
  std::vector<std::shared_ptr<Item>> items;
  // Passes items on after the base step. The ids in useItemIds play no part in it.
  void syncToMemory() override;
  static void describe(NSClassBuilder<StartActivityArcadeRoundWrapper>& c);
};

// "game.activityHandler.startActivityChallengeRound"
class StartActivityChallengeRoundWrapper : public SyncToMemoryObject {
  NS_CLASS(StartActivityChallengeRoundWrapper, SyncToMemoryObject)

 public:
  StartActivityChallengeRoundWrapper();
};

// "game.activityHandler.startActivityMemoryRound"
class StartActivityMemoryRoundWrapper : public SyncToMemoryObject {
  NS_CLASS(StartActivityMemoryRoundWrapper, SyncToMemoryObject)

 public:
  StartActivityMemoryRoundWrapper();
};

// "game.activityHandler.updateActivityMemoryRoundState"
class UpdateActivityMemoryRoundStateWrapper : public SyncToMemoryObject {
  NS_CLASS(UpdateActivityMemoryRoundStateWrapper, SyncToMemoryObject)

 public:
  UpdateActivityMemoryRoundStateWrapper();
  // Sent to name the round; it is not a response member.
  int roundId = 0;
  // Applied by syncToMemory only if the list is not empty.
  std::vector<std::shared_ptr<Item>> outputGroupItems;
  std::shared_ptr<ActivityMemoryRoundData> activityMemoryDatas;
  // Handles two reply parts in a fixed order, the items first and the memory data second, and the
  // absence of one does not stop the other.
  void syncToMemory() override;
  static void describe(NSClassBuilder<UpdateActivityMemoryRoundStateWrapper>& c);
};
