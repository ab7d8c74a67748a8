// The round save record: written after the fill and after settled moves,
// read back to resume a round without the fill. A record that does not read
// whole is treated as absent (logged with the round id), so the board is
// either rebuilt completely or left empty.
#include <optional>

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/core/GameBodySave.h"
#include "board/CoreGameManager.h"
#include "board/pets/Pet.h"
#include "board/RoundRecords.h"
#include "board/save/RoundSaveRecord.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void CoreGameManager::saveGame() {
  BoardServices::saveRoundRecord(saveData->round, boardcore::recordText(RoundSaveRecord::write(*saveData)));
}

void CoreGameManager::loadGame() {
  setupError_.clear();
  saveData->round = BoardServices::gameRound();
  if (!loadRoundRows()) return;
  saveData->reachParameter1 = currentClassicRound->reachParameter1;
  saveData->reachParameter2 = currentClassicRound->reachParameter2;
  initPresentCapsList();
  if (!checkRoundRow()) return;
  loadGameData(saveData->round);
  if (roundType() == RoundType::AnyCap) setupRoundTypeClassicTarget();
  if (currentClassicRound->isSpecifiedCapTarget()) setupRoundTypeSpecifiedTarget();
  needCountMovesLeft = true;
  addLetterBackgrounds();
  // A round saved after its word was complete but before the word was cleared would keep that word
  // for good (the clearing follows only a letter's arrival) and hand out no letter again: the word
  // is cleared and a new one begins, its letters coming with new caps.
  if (!saveData->currentWord.empty() && isWordCompleted()) {
    clearCurrentWord();
    resetCurrentWord();
  }
  setProgressBar();
  refreshProgressBar();
  addItems();
  touchEnable = true;
}

void CoreGameManager::loadGameData(int round) {
  const std::string text = BoardServices::roundRecord(round);
  if (text.empty()) return;
  std::string error;
  std::optional<RoundSaveRecord> record = RoundSaveRecord::read(text, error);
  if (!record) {
    engine::Log::error("CoreGameManager::loadGameData: round {}: the saved round is not used: {}", round, error);
    return;
  }
  boardcore::restoreBoard(*this, *record, text);
  CapMatchData& d = *saveData;
  for (auto& h : d.pets)
    if (Pet* pet = h.get()) engine::SceneObject::destroyImmediate(&pet->object());
  d.pets.clear();
  if (record->pets.size() > 1) {
    engine::Transform* layer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;
    for (size_t i = 0; i < 2; ++i) {
      Pet* pet = Pet::create(i == 0 ? "RoleMale" : "RoleFemale", layer);
      if (!pet) break;
      pet->initData();
      pet->pos = record->pets[i];
      pet->onCap = capAt(pet->pos);
      pet->transform().setLocalPosition(glPositionByCapPosition(pet->pos));
      d.pets.push_back(pet);
      pet->startCheckPositon();
    }
  }

  d.currentTargetDic.clear();
  for (auto& [kind, count] : record->currentTargetDic) d.currentTargetDic.set(kind, count);
}

Cap* CoreGameManager::createCapWithData(const nlohmann::ordered_json& data) {
  std::string error;
  std::optional<RoundSaveRecord::Piece> p = RoundSaveRecord::readPiece(data, error);
  if (!p) {
    engine::Log::error("CoreGameManager::createCapWithData: round {}: {}", saveData->round, error);
    return nullptr;
  }
  Cap* piece = makeCapOfClass("Cap" + std::to_string(p->type));
  if (!piece) return nullptr;
  piece->setCapTypeAndColor(static_cast<CapType>(p->type), static_cast<CapColor>(p->surfaceColor));
  CapShadow* shadow = makeCapShadow();
  if (shadow) piece->setCapShadow(shadow);
  piece->bonusType = static_cast<CapBonusType>(p->bonusType);
  piece->pos = p->pos;
  if (piece->bonusType == CapBonusType::Letter) piece->indexChar = IndexChar{p->letter, p->letterIndex};
  piece->transform().setLocalPosition(glPositionByCapPosition(piece->pos));
  if (shadow) shadow->setCap(piece);
  addSafeDic(piece->pos, piece);
  piece->refreshData();
  piece->setupBonus();
  return piece;
}
