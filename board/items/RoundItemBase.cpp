#include "board/items/RoundItemBase.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(RoundItemBase);

void RoundItemBase::LoadData(const std::string& posKey, RoundItemType myRoundItemType) {
  posKey_ = posKey;
  roundItemType = myRoundItemType;
  startUpdate = true;
}

bool RoundItemBase::locksCell(RoundItemType t) {
  return t == RoundItemType::RoundItemLock || t == RoundItemType::RoundItemLockCap ||
         t == RoundItemType::RoundItemLockSnow || t == RoundItemType::RoundItemLockLayer3;
}
