#pragma once
// A puzzle character of the single-player board, `SingleRoleMale` or
// `SingleRoleFemale`: it stands on a cap of the board, rides it, takes the cap
// that comes into the cell of a leaving one, and dozes off when left alone
// (the board core's riding character over `SingleCap`). The controller sets the
// two up when a puzzle round's first fill has settled, or restores them from a
// snapshot, male first.
#include <string>

#include "board/core/PetBody.h"
#include "single/SingleCap.h"

class SingleGameManager;

namespace engine {
class Transform;
}

class SinglePet : public boardcore::BoardRidingCharacter<SingleCap, SingleGameManager> {
 public:
  // A character of class `className` ("SingleRoleMale" or "SingleRoleFemale") from its
  // template under `parent`; null for any other name.
  static SinglePet* create(const std::string& className, engine::Transform* parent);
};

extern template class boardcore::BoardRidingCharacter<SingleCap, SingleGameManager>;

class SingleRoleMale : public boardcore::MaleRole<SinglePet> {};
class SingleRoleFemale : public boardcore::FemaleRole<SinglePet> {};
