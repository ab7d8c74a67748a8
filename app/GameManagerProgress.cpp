// GameManager: the player's results kept on the device until the server has
// taken them, their uploads, the achievements and the reward flights.
#include <optional>

#include "app/counters/RewardFlights.h"
#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "app/net/AchieveRoutes.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "app/net/RoundRoutes.h"
#include "app/progress/AchievementProgress.h"
#include "app/progress/ProgressRecords.h"
#include "app/progress/ScoreUpload.h"
#include "app/records/Achievements.h"
#include "app/records/LocalRecords.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUICanvas.h"

namespace {

// Handed to loadSingleRounds as a plain function pointer, which is how the generic loader gets the
// name of a round type.
std::string roundTypeName(SingleRoundType t) { return NSEnumName(t); }

// The achievement's goal from its table row; nothing when the table has no row for the key.
std::optional<int> achievementGoal(int key, std::shared_ptr<Achievements>& row) {
  // An exception from the table lookup counts as a missing row, so an unknown key cannot break off
  // the caller's work.
  try {
    row = NSEntityFactory::create<Achievements>(key);
  } catch (const std::exception&) {
    // The caller gets this pointer too, so it must not keep an older row after a failed lookup.
    row = nullptr;
  }
  // Covers both ways of having no row: the exception above and a null result from create.
  if (!row) return std::nullopt;
  return row->reachParameter1;
}

}  // namespace

// The score uploads below use this for scoreTime, so the times they send have the text form that
// ProgressRecords defines.
std::string GameManager::timeFormatToString(const NSDateTime& dt) { return ProgressRecords::timeFormatToString(dt); }

// --- local records ---
// Before the player has entered the game there is no account to write under: nothing is
// written and nothing read.

void GameManager::saveLocalRoundData() {
  if (!playerData) return;
  ProgressRecords::saveRounds(store(), LocalKeys::localRoundDatas(getServerUniqueId()), "localRoundDatas",
                              playerData->localRoundDatas);
}

// Fills the list inside the current playerData, so the player object must be in place before the
// load. The other load methods here follow the same rule.
void GameManager::loadLocalRoundData() {
  if (!playerData) return;
  ProgressRecords::loadRounds(store(), LocalKeys::localRoundDatas(getServerUniqueId()), "localRoundDatas",
                              playerData->localRoundDatas);
}

void GameManager::saveActivityMemoryRoundData(bool /*isSaveToServer*/) {
  if (!playerData) return;
  ProgressRecords::saveMemoryScores(store(), LocalKeys::activityMemoryRoundDatas(getServerUniqueId()),
                                    playerData->localActivityMemoryRoundDatas);
}

void GameManager::loadActivityMemoryRoundData() {
  if (!playerData) return;
  ProgressRecords::loadMemoryScores(store(), LocalKeys::activityMemoryRoundDatas(getServerUniqueId()),
                                    playerData->localActivityMemoryRoundDatas);
}

void GameManager::saveActivityArcadeRankData() {
  if (!playerData) return;
  ProgressRecords::saveArcade(store(), LocalKeys::activityArcadeRankData(getServerUniqueId()),
                              playerData->activityArcadeRankDatas);
}

void GameManager::loadActivityArcadeRankData() {
  if (!playerData) return;
  ProgressRecords::loadArcade(store(), LocalKeys::activityArcadeRankData(getServerUniqueId()),
                              playerData->activityArcadeRankDatas);
}

// The save follows the clear so that the device copy keeps step with memory; without it, a later
// load could bring the cleared scores back.
void GameManager::clearActivityArcadeRankData() {
  if (!playerData) return;
  playerData->activityArcadeRankDatas.clear();
  saveActivityArcadeRankData();
}

void GameManager::saveSingleLocalRankData(SingleRoundType roundType) {
  if (!playerData) return;
  // Looks the list up with find, because operator[] would add an empty list for a round type that
  // has none. In that case saveRanks gets null.
  auto it = playerData->rankDatas.find(roundType);
  ProgressRecords::saveRanks(store(), LocalKeys::singleLocalRankData(roundType, getServerUniqueId()),
                             it == playerData->rankDatas.end() ? nullptr : &it->second, true);
}

void GameManager::loadSingleLocalRankData(SingleRoundType roundType) {
  if (!playerData) return;
  // Here operator[] is wanted: it creates the list for a round type seen for the first time,
  // giving the loader something to fill. After this call the map has an entry for the type, even
  // if nothing was stored.
  ProgressRecords::loadRanks(store(), LocalKeys::singleLocalRankData(roundType, getServerUniqueId()),
                             playerData->rankDatas[roundType]);
}

// Works like saveSingleLocalRankData, but on singleRankDatas and under its own key. The two
// families of rank lists must not be mixed: each has its own map, key and upload.
void GameManager::saveSingleGameLocalRankData(SingleRoundType roundType) {
  if (!playerData) return;
  auto it = playerData->singleRankDatas.find(roundType);
  ProgressRecords::saveRanks(store(), LocalKeys::saveSingleGameLocalRankData(roundType, getServerUniqueId()),
                             it == playerData->singleRankDatas.end() ? nullptr : &it->second, false);
}

void GameManager::loadSingleGameLocalRankData(SingleRoundType roundType) {
  if (!playerData) return;
  ProgressRecords::loadRanks(store(), LocalKeys::saveSingleGameLocalRankData(roundType, getServerUniqueId()),
                             playerData->singleRankDatas[roundType]);
}

void GameManager::saveSingleRoundData() {
  if (!playerData) return;
  ProgressRecords::saveSingleRounds(store(), LocalKeys::singleRoundDatas(getServerUniqueId()),
                                    playerData->singleRoundDatas);
}

void GameManager::loadSingleRoundData() {
  if (!playerData) return;
  ProgressRecords::loadSingleRounds<SingleRoundType, SingleRoundData>(
      store(), LocalKeys::singleRoundDatas(getServerUniqueId()), playerData->singleRoundDatas, &roundTypeName);
}

// The device copy is written first, whether or not an upload is asked for, so the result is
// already kept when the send starts and does not depend on how it ends.
void GameManager::savePuzzleRoundData(bool isSaveToServer) {
  if (!playerData) return;
  ProgressRecords::saveRounds(store(), LocalKeys::puzzleRoundDatas(getServerUniqueId()), "puzzleRoundDatas",
                              playerData->puzzleRoundDatas);
  if (isSaveToServer) startTask(savePuzzleRoundDataToServer());
}

// --- uploads ---

engine::Task GameManager::saveActivityArcadeRankDataToServer() {
  // The shared upload gets four things from here: the busy flag, a way to find the list, a way to
  // turn one entry into a request, and a way to write the list back to the device.
  return ScoreUpload::uploadScores<ArcadeRankData>(
      saveActivityArcadeRankDataToServerDoing, this,
      [this]() -> std::list<std::shared_ptr<ArcadeRankData>>* {
        // The list is looked up through playerData at each call instead of being captured as a
        // pointer. If the player object is replaced or dropped while a reply is awaited, the next
        // lookup sees that.
        return playerData ? &playerData->activityArcadeRankDatas : nullptr;
      },
      [](ArcadeRankData& e) -> std::shared_ptr<NSAsyncNetEntity> {
        auto r = std::make_shared<FinishActivityArcadeWrapper>();
        r->score = e.score;
        r->scoreTime = timeFormatToString(e.scoreTime);
        return r;
      },
      [this] { saveActivityArcadeRankData(); });
}

// Uploads the scores of one round type, taken from rankDatas. The busy flag is a single one for
// all round types, so uploads of two different types share it.
engine::Task GameManager::saveActivityChallengeRoundRankDataToServer(SingleRoundType roundType) {
  return ScoreUpload::uploadScores<ChallengeRoundRankData>(
      saveActivityChallengeRoundRankDataToServerDoing, this,
      [this, roundType]() -> std::list<std::shared_ptr<ChallengeRoundRankData>>* {
        if (!playerData) return nullptr;
        auto it = playerData->rankDatas.find(roundType);
        // No list for this type gives null, the same answer as no player. Using find keeps the
        // lookup from adding empty lists to the map.
        return it == playerData->rankDatas.end() ? nullptr : &it->second;
      },
      [](ChallengeRoundRankData& e) -> std::shared_ptr<NSAsyncNetEntity> {
        auto r = std::make_shared<FinishActivityChallengeRoundWrapper>();
        r->round = e.round;
        r->roundType = e.roundType;
        r->score = e.score;
        r->scoreTime = timeFormatToString(e.scoreTime);
        return r;
      },
      [this, roundType] { saveSingleLocalRankData(roundType); });
}

// The counterpart for singleRankDatas. Lookup, request type and save function belong together:
// saving through saveSingleLocalRankData here would write the other family's list and leave this
// one's device copy unchanged.
engine::Task GameManager::saveSingleRoundRankDataToServer(SingleRoundType roundType) {
  return ScoreUpload::uploadScores<SingleRoundRankData>(
      saveSingleRoundRankDataToServerDoing, this,
      [this, roundType]() -> std::list<std::shared_ptr<SingleRoundRankData>>* {
        if (!playerData) return nullptr;
        auto it = playerData->singleRankDatas.find(roundType);
        return it == playerData->singleRankDatas.end() ? nullptr : &it->second;
      },
      [](SingleRoundRankData& e) -> std::shared_ptr<NSAsyncNetEntity> {
        auto r = std::make_shared<FinishSingleGameRoundWrapper>();
        r->round = e.round;
        r->roundType = e.roundType;
        r->score = e.score;
        r->scoreTime = timeFormatToString(e.scoreTime);
        // The request takes its round type from the entry itself; the roundType parameter only
        // chooses which list is looked up and saved.
        return r;
      },
      [this, roundType] { saveSingleGameLocalRankData(roundType); });
}

engine::Task GameManager::savePuzzleRoundDataToServer() {
  std::shared_ptr<UpdatePuzzleRoundDatasWrapper> record;
  if (playerData) {
    record = std::make_shared<UpdatePuzzleRoundDatasWrapper>();
    // The star text is built at the moment of the call, so later changes to the puzzle rounds are
    // not in this request.
    record->starStr = ScoreUpload::puzzleStarText(playerData->puzzleRoundDatas);
  }
  // Without a player the record is still null at this point and is handed on like that; sendOnce
  // receives the busy flag in either case.
  return ScoreUpload::sendOnce(savePuzzleRoundDataToServerDoing, this, record, false);
}

void GameManager::savePlayerData() {
  // A call while a send is under way is not lost: that send goes once more with the values
  // of the moment it ends.
  if (savePlayerDataToServerDoing) {
    // Read by the loop in savePlayerDataToServer. Several calls during one send set the same flag,
    // so they lead to one further send, not one each.
    savePlayerDataAgain = true;
    return;
  }
  startTask(savePlayerDataToServer());
}

// Sends the player's values and repeats as long as savePlayerData was called during the wait. Only
// one run is active at a time; a second one leaves its request in savePlayerDataAgain and ends.
engine::Task GameManager::savePlayerDataToServer() {
  if (!UploadBusyFlag::tryTake(savePlayerDataToServerDoing)) {
    savePlayerDataAgain = true;
    co_return;
  }
  // Lives until the coroutine ends, so the busy flag covers all passes of the loop, not just the
  // first send.
  UploadBusyFlag hold(savePlayerDataToServerDoing, this);
  do {
    // Must be cleared before the values are read. A change made during the wait sets it again and
    // brings another pass; clearing it after the wait would lose that change.
    savePlayerDataAgain = false;
    if (!playerData) co_return;
    // This second owner keeps the player object alive across the wait and lets the code notice
    // afterwards that playerData has been replaced.
    std::shared_ptr<PlayerData> p = playerData;
    auto record = std::make_shared<PlayerServerDataWrapper>();
    record->localBorderId = p->borderId;
    record->localBadgeId = p->badgeId;
    record->localPuzzleRound = p->puzzleRound;
    record->localPuzzleStars = p->puzzleStars;
    record->localTotalMatches = p->totalMatches;
    record->localTotalPlayingDuration = p->totalPlayingDuration;
    record->localSingleScore = p->singleScore;
    co_await record->sync();
    // In a do-while loop, continue goes to the condition at the bottom. A failed send is therefore
    // not repeated by itself, only when another save was asked for meanwhile. A reply that arrives
    // after playerData was replaced is not copied, since it was asked for another player object.
    if (record->hasServerError() || playerData != p) continue;
    // With no newer change waiting, the reply can be copied into memory as it is; the condition
    // below then ends the loop.
    if (!savePlayerDataAgain) {
      record->syncToMemory();
      continue;
    }
    // A newer change waits to be sent: this reply echoes the older values and must not put
    // them back; the other totals it carries are taken.
    const int borderId = p->borderId, badgeId = p->badgeId, puzzleRound = p->puzzleRound, puzzleStars = p->puzzleStars,
              totalMatches = p->totalMatches, totalPlayingDuration = p->totalPlayingDuration;
    const float singleScore = p->singleScore;
    record->syncToMemory();
    // Example: totalMatches is sent as 10 and rises to 11 during the wait. The reply writes 10,
    // the saved 11 is put back, and the next pass sends 11. A value added to the request above
    // needs the same saving and putting back here.
    p->borderId = borderId;
    p->badgeId = badgeId;
    p->puzzleRound = puzzleRound;
    p->puzzleStars = puzzleStars;
    p->totalMatches = totalMatches;
    p->totalPlayingDuration = totalPlayingDuration;
    p->singleScore = singleScore;
  } while (savePlayerDataAgain);
}

// --- achievements ---

bool GameManager::achieveIsCompletedByKey(int key) const {
  // Without a player no achievement counts as completed.
  return playerData && AchievementProgress::isCompleted(*playerData, key);
}

// Counts one step towards an achievement. The table row gives the goal, AchievementProgress
// decides what the step means, and the result chooses between doing nothing, saving, or notifying
// and saving.
void GameManager::achieveByKey(int achieveId) {
  if (!playerData) return;
  std::shared_ptr<Achievements> row;
  const std::optional<int> goal = achievementGoal(achieveId, row);
  // The goal may be empty when the table has no row; the decision about such a key is left to
  // count.
  const AchievementProgress::Step step = AchievementProgress::count(*playerData, achieveId, goal);
  // An ignored step ends here, with neither a notification nor a write to the device.
  if (step == AchievementProgress::Step::Ignored) return;
  if (step == AchievementProgress::Step::Reached) {
    // The notification reads its row from the hand-over slot.
    setDelivery(row);
    // The row has to be in the slot before the board is shown, so these two calls must keep their
    // order.
    showBoard("BoardAchievementNotify");
  }
  // Reached steps come through here too, so the device copy also has the step that met the goal.
  // Sending to the server is separate, through saveAchieveDataToServer.
  saveLocalAchieveData();
}

void GameManager::saveLocalAchieveData() {
  if (!playerData) return;
  AchievementProgress::save(*playerData, store(), LocalKeys::achieveDatas(getServerUniqueId()));
}

void GameManager::loadLocalAchieveData() {
  if (!playerData) return;
  AchievementProgress::load(*playerData, store(), LocalKeys::achieveDatas(getServerUniqueId()));
}

void GameManager::saveAchieveDataToServer() {
  // With nothing recorded locally, no task is started.
  if (!playerData || playerData->localAchieveDatas.empty()) return;
  startTask(saveAchieveDataToServerIE());
}

// Hands the upload loop to AchievementProgress and supplies the two parts it lacks: how to build a
// request from an id and its progress, and how to write the local achievement data back to the
// device.
engine::Task GameManager::saveAchieveDataToServerIE() {
  return AchievementProgress::upload(
      playerData, saveAchieveDataToServerDoing, this,
      [](int achieveId, int progress) {
        auto r = std::make_shared<UpdateAchieveDataWrapper>();
        r->achieveId = achieveId;
        r->progress = progress;
        return r;
      },
      [this] { saveLocalAchieveData(); });
}

void GameManager::checkServerAchieveDatas() { startTask(loadServerAchieveDatas()); }

engine::Task GameManager::loadServerAchieveDatas() {
  auto record = std::make_shared<LoadAchieveDatasWrapper>();
  co_await record->sync();
  if (record->hasServerError()) co_return;
  // The reply must be in memory before the red point is worked out, because that check reads
  // playerData. After a server error both stay as they were.
  record->syncToMemory();
  checkRedPointAchieve();
}

void GameManager::checkRedPointAchieve() {
  // Assigned in both directions, so a call after the last reward has been collected also clears
  // the mark. It must be called again whenever the achievement data changes.
  redPointAchieve = playerData && AchievementProgress::hasRewardWaiting(*playerData);
}

// --- reward flights ---

namespace {
// Gives the transform of the current canvas, or null when there is none. It is looked up for each
// flight, because the ui handle can be pointed at another canvas.
engine::Transform* canvasOf(const GameManager& gm) {
  NSUICanvas* canvas = gm.ui.get();
  return canvas ? &canvas->transform() : nullptr;
}
}  // namespace

void GameManager::playAnimatorConsumeItem(std::shared_ptr<ConsumeItem> consumeItem, engine::Transform* parent,
                                          int count) {
  // The item is moved on, as this method has no further use for it. A null canvas is not caught
  // here but passed to the launcher.
  RewardFlightLauncher::playAnimatorConsumeItem(std::move(consumeItem), parent, count, canvasOf(*this));
}

void GameManager::playAnimatorDiamond(engine::Transform* parent, int count, engine::Transform* diamondTrans) {
  RewardFlightLauncher::playAnimatorDiamond(parent, count, diamondTrans, canvasOf(*this));
}

// Unlike the diamond flight, this one is started without the canvas; the launcher gets only the
// parent, the count and the target.
void GameManager::playAnimatorMoney(engine::Transform* parent, int count, engine::Transform* moneyTrans) {
  RewardFlightLauncher::playAnimatorMoney(parent, count, moneyTrans);
}

void GameManager::playAnimatorBorder(std::shared_ptr<Border> border, engine::Transform* parent) {
  RewardFlightLauncher::playAnimatorBorder(std::move(border), parent, canvasOf(*this));
}

void GameManager::playAnimatorStar(engine::Transform* parent, engine::Transform* moneyTrans) {
  RewardFlightLauncher::playAnimatorStar(parent, moneyTrans);
}

void GameManager::playAnimatorEnergy(engine::Transform* energyGameCurrencyController, engine::Transform* parent) {
  RewardFlightLauncher::playAnimatorEnergy(energyGameCurrencyController, parent);
}

void GameManager::playAnimatorActivityMemoryTimes(engine::Transform* counterRoot, engine::Transform* parent) {
  RewardFlightLauncher::playAnimatorActivityMemoryTimes(counterRoot, parent);
}

void GameManager::playAnimatorActivityArcadeTimes(engine::Transform* counterRoot, engine::Transform* parent) {
  RewardFlightLauncher::playAnimatorActivityArcadeTimes(counterRoot, parent);
}

void GameManager::playAnimatorActivityChallengeTimes(engine::Transform* counterRoot, engine::Transform* parent) {
  RewardFlightLauncher::playAnimatorActivityChallengeTimes(counterRoot, parent);
}

// Takes a whole list of rewards in one call and, like the item, diamond and border flights, passes
// the canvas along.
void GameManager::playAnimatorRewardItems(const std::vector<std::shared_ptr<Item>>& items, engine::Transform* parent) {
  RewardFlightLauncher::playRewardItems(items, parent, canvasOf(*this));
}
