/*
 * Binds the activity records to their server routes and maps their members to JSON keys. A caller
 * sets the request members and sends the record, and the reply then fills the response members.
 * Delivering a reply does not call syncToMemory; the caller does that once it has checked for an
 * error. Overrides of syncToMemory run the base version first and then pass on the reply members
 * of their own class. Records derived directly from NSAsyncNetEntity map only request members
 * here, so errorCode is all they get back.
 */
#include "app/net/ActivityRoutes.h"

#include "app/net/PlayerData.h"

namespace {
// Short names for the two direction marks, private to this source file. They combine as bits: req
// | res marks a member that is sent and then filled again from the reply.
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

// There is no describe for this class because it adds no members; whatever is sent or filled comes
// from the mappings of its bases.
BuyActivityArcadeTimesWrapper::BuyActivityArcadeTimesWrapper()
    : SyncToMemoryObject("game.activityHandler.buyActivityArcadeTimes") {}

BuyActivityChallengeRoundTimesWrapper::BuyActivityChallengeRoundTimesWrapper()
    : SyncToMemoryObject("game.activityHandler.buyActivityChallengeRoundTimes") {}

BuyActivityMemoryTimesWrapper::BuyActivityMemoryTimesWrapper()
    : SyncToMemoryObject("game.activityHandler.buyActivityMemoryTimes") {}

FinishActivityArcadeWrapper::FinishActivityArcadeWrapper()
    : NSAsyncNetEntity("game.activityHandler.finishActivityArcade") {}
void FinishActivityArcadeWrapper::describe(NSClassBuilder<FinishActivityArcadeWrapper>& c) {
  // Both members go out only. The reply does not touch them, so they still hold the sent values
  // after sync().
  c.field("score", &FinishActivityArcadeWrapper::score, req)
      .field("scoreTime", &FinishActivityArcadeWrapper::scoreTime, req);
}

FinishActivityChallengeRoundWrapper::FinishActivityChallengeRoundWrapper()
    : NSAsyncNetEntity("game.activityHandler.finishActivityChallengeRound") {}
void FinishActivityChallengeRoundWrapper::describe(NSClassBuilder<FinishActivityChallengeRoundWrapper>& c) {
  // The quoted names are the JSON keys of the request body, so renaming one changes what the
  // server receives even if the C++ member keeps its name.
  c.field("round", &FinishActivityChallengeRoundWrapper::round, req)
      .field("roundType", &FinishActivityChallengeRoundWrapper::roundType, req)
      .field("score", &FinishActivityChallengeRoundWrapper::score, req)
      .field("scoreTime", &FinishActivityChallengeRoundWrapper::scoreTime, req);
}

FinishActivityMemoryRoundWrapper::FinishActivityMemoryRoundWrapper()
    : SyncToMemoryObject("game.activityHandler.finishActivityMemoryRound") {}
void FinishActivityMemoryRoundWrapper::describe(NSClassBuilder<FinishActivityMemoryRoundWrapper>& c) {
  // The cast turns the pointer to the inherited score into a pointer to a member of this class,
  // the same class type the other field arguments have. With req | res one float serves both
  // directions: if 120 is sent and the reply carries 900, score reads 900 afterwards and the 120
  // is gone from the record.
  c.field("roundId", &FinishActivityMemoryRoundWrapper::roundId, req)
      .field("score", static_cast<float FinishActivityMemoryRoundWrapper::*>(&SyncToMemoryObject::score), req | res)
      .field("activityMemoryDatas", &FinishActivityMemoryRoundWrapper::activityMemoryDatas, res);
}
void FinishActivityMemoryRoundWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // Null is passed when the last reply had no usable value under the key, so data left in the
  // member by an earlier use of the record is not handed on as new.
  takeMemoryDatas(received("activityMemoryDatas") ? activityMemoryDatas : nullptr);
}

FinishSingleGameRoundWrapper::FinishSingleGameRoundWrapper()
    : NSAsyncNetEntity("game.activityHandler.finishSingleGameRound") {}
void FinishSingleGameRoundWrapper::describe(NSClassBuilder<FinishSingleGameRoundWrapper>& c) {
  // The same four request members as in FinishActivityChallengeRoundWrapper; only the route tells
  // the two requests apart.
  c.field("round", &FinishSingleGameRoundWrapper::round, req)
      .field("roundType", &FinishSingleGameRoundWrapper::roundType, req)
      .field("score", &FinishSingleGameRoundWrapper::score, req)
      .field("scoreTime", &FinishSingleGameRoundWrapper::scoreTime, req);
}

LoadActivityArcadeWrapper::LoadActivityArcadeWrapper()
    : SyncToMemoryObject("game.activityHandler.loadActivityArcade") {}

LoadActivityChallengeRoundWrapper::LoadActivityChallengeRoundWrapper()
    : SyncToMemoryObject("game.activityHandler.loadActivityChallengeRound") {}
void LoadActivityChallengeRoundWrapper::describe(NSClassBuilder<LoadActivityChallengeRoundWrapper>& c) {
  // Nothing is added to the request here. The value stays on the record for the caller to read, as
  // this class has no syncToMemory step for it.
  c.field("challengeOpenType", &LoadActivityChallengeRoundWrapper::challengeOpenType, res);
}

LoadActivityMemoryRoundStatesWrapper::LoadActivityMemoryRoundStatesWrapper()
    : SyncToMemoryObject("game.activityHandler.loadActivityMemoryRoundStates") {}
void LoadActivityMemoryRoundStatesWrapper::describe(NSClassBuilder<LoadActivityMemoryRoundStatesWrapper>& c) {
  c.field("activityMemoryDatas", &LoadActivityMemoryRoundStatesWrapper::activityMemoryDatas, res);
}
void LoadActivityMemoryRoundStatesWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // The same hand-over as after finishing or updating a memory round, so all three replies reach
  // the game through takeMemoryDatas.
  takeMemoryDatas(received("activityMemoryDatas") ? activityMemoryDatas : nullptr);
}

StartActivityArcadeRoundWrapper::StartActivityArcadeRoundWrapper()
    : SyncToMemoryObject("game.activityHandler.startActivityArcadeRound") {}
void StartActivityArcadeRoundWrapper::describe(NSClassBuilder<StartActivityArcadeRoundWrapper>& c) {
  // The ids travel to the server as plain integers, while the reply brings whole Item records
  // under a different key.
  c.field("useItemIds", &StartActivityArcadeRoundWrapper::useItemIds, req)
      .field("items", &StartActivityArcadeRoundWrapper::items, res);
}
void StartActivityArcadeRoundWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // The call is made even when the result of carried is empty, unlike in
  // UpdateActivityMemoryRoundStateWrapper, which tests for that first.
  syncItems(carried("items", items));
}

StartActivityChallengeRoundWrapper::StartActivityChallengeRoundWrapper()
    : SyncToMemoryObject("game.activityHandler.startActivityChallengeRound") {}

StartActivityMemoryRoundWrapper::StartActivityMemoryRoundWrapper()
    : SyncToMemoryObject("game.activityHandler.startActivityMemoryRound") {}

UpdateActivityMemoryRoundStateWrapper::UpdateActivityMemoryRoundStateWrapper()
    : SyncToMemoryObject("game.activityHandler.updateActivityMemoryRoundState") {}
void UpdateActivityMemoryRoundStateWrapper::describe(NSClassBuilder<UpdateActivityMemoryRoundStateWrapper>& c) {
  // Only roundId is sent. The two reply members are independent of each other, and syncToMemory
  // handles each on its own.
  c.field("roundId", &UpdateActivityMemoryRoundStateWrapper::roundId, req)
      .field("outputGroupItems", &UpdateActivityMemoryRoundStateWrapper::outputGroupItems, res)
      .field("activityMemoryDatas", &UpdateActivityMemoryRoundStateWrapper::activityMemoryDatas, res);
}
void UpdateActivityMemoryRoundStateWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // An empty list skips syncItems altogether; the memory data below is still handed on in that
  // case.
  if (!carried("outputGroupItems", outputGroupItems).empty()) syncItems(outputGroupItems);
  takeMemoryDatas(received("activityMemoryDatas") ? activityMemoryDatas : nullptr);
}

// Each of the record classes above has its entry in this list.
NS_REGISTER_CLASS(BuyActivityArcadeTimesWrapper);
NS_REGISTER_CLASS(BuyActivityChallengeRoundTimesWrapper);
NS_REGISTER_CLASS(BuyActivityMemoryTimesWrapper);
NS_REGISTER_CLASS(FinishActivityArcadeWrapper);
NS_REGISTER_CLASS(FinishActivityChallengeRoundWrapper);
NS_REGISTER_CLASS(FinishActivityMemoryRoundWrapper);
NS_REGISTER_CLASS(FinishSingleGameRoundWrapper);
NS_REGISTER_CLASS(LoadActivityArcadeWrapper);
NS_REGISTER_CLASS(LoadActivityChallengeRoundWrapper);
NS_REGISTER_CLASS(LoadActivityMemoryRoundStatesWrapper);
NS_REGISTER_CLASS(StartActivityArcadeRoundWrapper);
NS_REGISTER_CLASS(StartActivityChallengeRoundWrapper);
NS_REGISTER_CLASS(StartActivityMemoryRoundWrapper);
NS_REGISTER_CLASS(UpdateActivityMemoryRoundStateWrapper);
