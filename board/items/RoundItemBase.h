#pragma once
// A board item lying on a cell (ice, locks, lock caps, snow, three-layer locks):
// the base of every item kind, kept in the round state's item map by cell key.
// Every kind but ice locks the piece of its cell. Each kind looks at its hits
// once per frame, after the frame's work, and clears itself when they suffice.
#include <string>

#include "board/CapEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/data/NSEnum.h"

namespace engine {
class Image;
}
class CapMatchData;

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
  // Blinks the picture 6 times in 2 s.
  void startBlink();
  // Whether an item of this kind locks the piece of its cell.
  static bool locksCell(RoundItemType t);
  // Whether clearing an item of this kind counts toward the goal of a round of type `t`.
  static bool countsIn(RoundItemType kind, RoundType t);
  // The class (and board template) name of a kind; empty for None and unknown values.
  static std::string className(RoundItemType kind);

  // Whether the item map lists this item under its cell.
  bool isListed() const;
  // Takes the item out of its cell's list (the key goes with the last item).
  void unlist();
  // Clears the item: counted when the round's type counts its kind, unlisted, no longer live, hidden.
  void clearItem();

 protected:
  void lateUpdate() override;
  // The kind's look at its hits after a frame while live (nothing for the base).
  virtual void stepItem() {}
  // The round state, or null outside a round.
  static CapMatchData* roundState();
};
