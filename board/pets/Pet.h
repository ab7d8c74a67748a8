#pragma once
// The two characters of a puzzle round, standing on cells of the board: the
// male from the first pets' cell, the female from the second. They live on the
// fly-off layer, ride the caps they stand on (taking the cap that replaces a
// leaving one), and play frame animations by state: idle, jumping while they
// move, asleep after 200 ticks of 0.1 s without attention (the board core's
// riding character). A lobby board holds one too and wakes it on a tap.
#include <string>

#include "board/Cap.h"
#include "board/core/PetBody.h"

class CoreGameManager;

namespace engine {
class Transform;
}

class Pet : public boardcore::BoardRidingCharacter<Cap, CoreGameManager> {
 public:
  // A character of class `className` ("RoleMale" or "RoleFemale") from its template under `parent`.
  static Pet* create(const std::string& className, engine::Transform* parent);
};

extern template class boardcore::BoardRidingCharacter<Cap, CoreGameManager>;

class RoleMale : public boardcore::MaleRole<Pet> {};
class RoleFemale : public boardcore::FemaleRole<Pet> {};
