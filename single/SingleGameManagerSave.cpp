// The single round snapshot: written after settled moves and read back to
// resume a run. A text that does not read whole as a snapshot is refused with a
// logged error, leaving the record, the board and the stored text as they were.
#include <optional>

#include "board/core/GameBodySave.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "single/SingleCap.h"
#include "single/SingleCapKinds.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/SingleLayers.h"
#include "single/SingleSnapshot.h"

#include "board/BoardTemplates.h"

void SingleGameManager::saveGame() {
  // An ended round's snapshot is deleted or final; nothing settling afterwards writes it.
  if (roundEnded_) return;
  const std::string key = SingleSnapshot::key(saveData->roundType, saveData->gameMode);
  engine::Log::info("saveGame key:{}", key);
  engine::PreferenceStore& store = engine::PreferenceStore::shared();
  store.setString(key, boardcore::recordText(SingleSnapshot::write(*saveData)));
  store.save();
}

bool SingleGameManager::loadGameData(SingleRoundType type, SingleGameMode mode, std::string* why) {
  const std::string key = SingleSnapshot::key(type, mode);
  engine::Log::info("loadGameData key:{}", key);
  const std::string text = engine::PreferenceStore::shared().getString(key);
  if (text.empty()) {
    if (why) *why = "there is none";
    return false;
  }
  std::string error;
  std::optional<SingleSnapshot> snap = SingleSnapshot::read(text, error);
  if (!snap) {
    if (why)
      *why = error;
    else
      engine::Log::error("SingleGameManager::loadGameData: the snapshot under {} is not used: {}", key, error);
    return false;
  }
  SingleCapMatchData& d = *saveData;
  d.difficulty = static_cast<SingleRoundDifficulty>(snap->difficulty);
  d.roundType = static_cast<SingleRoundType>(snap->roundType);
  d.gameMode = static_cast<SingleGameMode>(snap->gameMode);
  d.timeCount = snap->timeCount;
  boardcore::restoreBoard(*this, *snap, text);
  restorePets(snap->pets);
  return true;
}

SingleCap* SingleGameManager::createCapWithData(const nlohmann::ordered_json& data) {
  std::string error;
  std::optional<boardcore::PieceRecord> p = boardcore::readPieceObject(data, hasSingleCapClass, error);
  if (!p) {
    engine::Log::error("SingleGameManager::createCapWithData: {}", error);
    return nullptr;
  }
  SingleCap* cap = openCap(SingleCapKinds::className(p->type));
  if (!cap) return nullptr;
  cap->setCapTypeAndColor(static_cast<CapType>(p->type), static_cast<CapColor>(p->surfaceColor));
  SingleCapShadow* shadow = openBoardTemplate<SingleCapShadow>("SingleCapShadow", shadowsLayer());
  cap->setCapShadow(shadow);
  if (shadow) shadow->setCap(cap);
  cap->bonusType = static_cast<CapBonusType>(p->bonusType);
  cap->setCapPosition(p->pos);
  if (cap->bonusType == CapBonusType::Letter) cap->indexChar = IndexChar{p->letter, p->letterIndex};
  cap->transform().setLocalPosition(glPositionByCapPosition(p->pos));
  if (shadow) shadow->follow();
  addSafeDic(p->pos, cap);
  cap->refreshData();
  cap->setupBonus();
  return cap;
}
