#pragma once
// A board item lying on a cell (ice, locks, lock caps, snow, three-layer locks).
#include "engine/core/Component.h"
#include "framework/data/NSEnum.h"

NS_ENUM(RoundItemType, None = 0, RoundItemIce = 1, RoundItemLock = 2, RoundItemLockCap = 3, RoundItemLockSnow = 4,
        RoundItemLockLayer3 = 5)

class RoundItemBase : public engine::Component {};
