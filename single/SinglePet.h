#pragma once
// A puzzle character of the single-player board, `SingleRoleMale` or
// `SingleRoleFemale`: it stands on a cap of the board, rides it, takes the cap
// that comes into the cell of a leaving one, and dozes off when left alone
// (the board core's riding character over `SingleCap`). The controller sets the
// two up when a puzzle round's first fill has settled, or restores them from a
// snapshot, male first.
#include <string>

#include "board/core/PuzzleCharacter.h"
#include "single/SingleCap.h"

namespace engine {
class Transform;
}

class SinglePet : public boardcore::RidingCharacter<SingleCap> {
 public:
  // A character of class `className` ("SingleRoleMale" or "SingleRoleFemale") from its
  // template under `parent`; null for any other name.
  static SinglePet* create(const std::string& className, engine::Transform* parent);

 protected:
  bool hasBoard() const override;
  engine::Vector3 cellPoint(CapPosition cell) const override;
  SingleCap* pieceIn(CapPosition cell) const override;
};

class SingleRoleMale : public SinglePet {
 public:
  void initData() override;
};

class SingleRoleFemale : public SinglePet {
 public:
  void initData() override;
};
