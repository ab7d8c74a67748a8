/*
 * Turns the round's goal text into target counts and answers item queries by scanning the list of
 * items on a cell. A cell with no list and a null entry in a list both read as no item.
 */
#include "board/CapMatchData.h"

#include "board/items/RoundItemBase.h"
#include "board/RoundText.h"

void CapMatchData::initRoundTypeSpecified() {
  // The dictionary is not cleared first, so kinds the text does not name keep their entries.
  for (auto& [kind, count] : RoundText::parseKindCounts(reachParameter1)) currentTargetDic.set(kind, count);
}

bool CapMatchData::checkRoundItem(const std::string& posKey) const {
  const std::vector<RoundItemBase*>* items = currentRoundItemDic.find(posKey);
  if (!items) return false;
  for (const RoundItemBase* item : *items)
    if (item && RoundItemBase::locksCell(item->roundItemType)) return true;
  return false;
}

bool CapMatchData::checkRoundItem(const std::string& posKey, RoundItemType type) const {
  return getRoundItem(posKey, type) != nullptr;
}

// Returns the first match in list order; the pointer still belongs to the round's items.
RoundItemBase* CapMatchData::getRoundItem(const std::string& posKey, RoundItemType type) const {
  const std::vector<RoundItemBase*>* items = currentRoundItemDic.find(posKey);
  if (!items) return nullptr;
  for (RoundItemBase* item : *items)
    if (item && item->roundItemType == type) return item;
  return nullptr;
}
