#pragma once
// A board item lying on a cell (ice, locks, lock caps, snow, three-layer locks):
// the base of every item kind, kept in the round state's item map by cell key.
// Every kind but ice locks the piece of its cell.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/data/NSEnum.h"

namespace engine {
class Image;
}

NS_ENUM(RoundItemType, None = 0, RoundItemIce = 1, RoundItemLock = 2, RoundItemLockCap = 3, RoundItemLockSnow = 4,
        RoundItemLockLayer3 = 5)

class RoundItemBase : public engine::Component {
 public:
  engine::Handle<engine::Image> icebg_;
  std::string posKey_;
  bool startUpdate = false;
  int count = 0;
  RoundItemType roundItemType = RoundItemType::None;

  // Binds the item to its cell and kind and makes it live.
  void LoadData(const std::string& posKey, RoundItemType myRoundItemType);
  // Whether an item of this kind locks the piece of its cell.
  static bool locksCell(RoundItemType t);
};
