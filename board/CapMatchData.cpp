#include "board/CapMatchData.h"

#include "board/RoundText.h"

void CapMatchData::initRoundTypeSpecified() {
  for (auto& [kind, count] : RoundText::parseKindCounts(reachParameter1)) currentTargetDic.set(kind, count);
}

// Board items (ice, locks, snow) are placed by the round items; until they are, no cell holds a lock.
bool CapMatchData::checkRoundItem(const std::string& posKey) const {
  (void)posKey;
  return false;
}

bool CapMatchData::checkRoundItem(const std::string& posKey, RoundItemType type) const {
  return getRoundItem(posKey, type) != nullptr;
}

RoundItemBase* CapMatchData::getRoundItem(const std::string& posKey, RoundItemType /*type*/) const {
  (void)posKey;
  return nullptr;
}
