/*
 * Ties the round requests to their routes and carries their replies into the player's data.
 * describe() marks what is sent and what comes back; syncToMemory() then runs the base step first
 * and passes the reply's lists on to PlayerData or syncItems(). Five of the six records do this,
 * while the puzzle star upload has no response member and so nothing to pass on. Each list goes
 * through carried() under the same key that describe() gives it, so a key has to be changed in
 * both places.
 */
#include "app/net/RoundRoutes.h"

#include "app/net/PlayerData.h"

namespace {
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

FinishAdventureRoundWrapper::FinishAdventureRoundWrapper()
    : SyncToMemoryObject("game.roundHandler.finishAdventureRound") {}
void FinishAdventureRoundWrapper::describe(NSClassBuilder<FinishAdventureRoundWrapper>& c) {
  // The local members describe the round just played and go out; advRoundDatas is the server's
  // list that comes back. localState is a plain int, where RoundData has a RoundState.
  c.field("localRound", &FinishAdventureRoundWrapper::localRound, req)
      .field("localStar", &FinishAdventureRoundWrapper::localStar, req)
      .field("localScore", &FinishAdventureRoundWrapper::localScore, req)
      .field("localState", &FinishAdventureRoundWrapper::localState, req)
      .field("advRoundDatas", &FinishAdventureRoundWrapper::advRoundDatas, res);
}
void FinishAdventureRoundWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // What reaches PlayerData is the server's list, not the local values that were sent.
  PlayerData::syncAdvRoundData(carried("advRoundDatas", advRoundDatas));
}

LoadPuzzleRoundDatasWrapper::LoadPuzzleRoundDatasWrapper()
    : SyncToMemoryObject("game.roundHandler.loadPuzzleRoundDatas") {}
void LoadPuzzleRoundDatasWrapper::describe(NSClassBuilder<LoadPuzzleRoundDatasWrapper>& c) {
  // The key has a small s in "stars"; it must stay the same here and in the carried() call below.
  c.field("puzzleRoundstars", &LoadPuzzleRoundDatasWrapper::puzzleRoundstars, res);
}
void LoadPuzzleRoundDatasWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // The entries are bare ints with no round number beside them.
  PlayerData::syncPuzzleRoundDatas(carried("puzzleRoundstars", puzzleRoundstars));
}

StartAdventureRoundWrapper::StartAdventureRoundWrapper()
    : SyncToMemoryObject("game.roundHandler.startAdventureRound") {}
void StartAdventureRoundWrapper::describe(NSClassBuilder<StartAdventureRoundWrapper>& c) {
  // Ids go out as plain ints, while the answer comes back as full Item records with type and
  // number.
  c.field("useItemIds", &StartAdventureRoundWrapper::useItemIds, req)
      .field("items", &StartAdventureRoundWrapper::items, res);
}
void StartAdventureRoundWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  syncItems(carried("items", items));
}

UpdateAdventureRoundStateWrapper::UpdateAdventureRoundStateWrapper()
    : SyncToMemoryObject("game.roundHandler.updateAdventureRoundState") {}
void UpdateAdventureRoundStateWrapper::describe(NSClassBuilder<UpdateAdventureRoundStateWrapper>& c) {
  c.field("roundId", &UpdateAdventureRoundStateWrapper::roundId, req)
      .field("bigRoundId", &UpdateAdventureRoundStateWrapper::bigRoundId, req)
      .field("advRoundDatas", &UpdateAdventureRoundStateWrapper::advRoundDatas, res)
      .field("outputGroupItems", &UpdateAdventureRoundStateWrapper::outputGroupItems, res);
}
void UpdateAdventureRoundStateWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  PlayerData::syncAdvRoundData(carried("advRoundDatas", advRoundDatas));
  // The group items are synced only when there are some; with an empty list syncItems() is not
  // called a second time or at all.
  if (!carried("outputGroupItems", outputGroupItems).empty()) syncItems(outputGroupItems);
}

// Built on NSAsyncNetEntity directly, as it has no reply data to sync; the stars go out as one
// string.
UpdatePuzzleRoundDatasWrapper::UpdatePuzzleRoundDatasWrapper()
    : NSAsyncNetEntity("game.roundHandler.updatePuzzleRoundDatas") {}
void UpdatePuzzleRoundDatasWrapper::describe(NSClassBuilder<UpdatePuzzleRoundDatasWrapper>& c) {
  c.field("starStr", &UpdatePuzzleRoundDatasWrapper::starStr, req);
}

UpdateRoundStarDatasWrapper::UpdateRoundStarDatasWrapper()
    : SyncToMemoryObject("game.roundHandler.updateRoundStarDatas") {}
void UpdateRoundStarDatasWrapper::describe(NSClassBuilder<UpdateRoundStarDatasWrapper>& c) {
  c.field("roundStarId", &UpdateRoundStarDatasWrapper::roundStarId, req)
      .field("state", &UpdateRoundStarDatasWrapper::state, req)
      .field("roundStarStates", &UpdateRoundStarDatasWrapper::roundStarStates, res)
      .field("items", &UpdateRoundStarDatasWrapper::items, res)
      .field("outputGroupItems", &UpdateRoundStarDatasWrapper::outputGroupItems, res);
}
void UpdateRoundStarDatasWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // Star states go to PlayerData before the items are synced; the two steps use separate lists of
  // the reply.
  PlayerData::syncRoundStarDatas(carried("roundStarStates", roundStarStates));
  syncItems(carried("items", items));
}

// Each of the six classes of the header has one line here.
NS_REGISTER_CLASS(FinishAdventureRoundWrapper);
NS_REGISTER_CLASS(LoadPuzzleRoundDatasWrapper);
NS_REGISTER_CLASS(StartAdventureRoundWrapper);
NS_REGISTER_CLASS(UpdateAdventureRoundStateWrapper);
NS_REGISTER_CLASS(UpdatePuzzleRoundDatasWrapper);
NS_REGISTER_CLASS(UpdateRoundStarDatasWrapper);
