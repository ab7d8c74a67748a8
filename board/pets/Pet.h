#pragma once
// The two characters of a puzzle round, standing on cells of the board: the
// male from the first pets' cell, the female from the second. They live on the
// fly-off layer and are kept in the round state's pet list.
#include "board/CapPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Cap;

class Pet : public engine::Component {
 public:
  CapPosition pos;
  engine::Handle<Cap> onCap;

  // Sets up the character's own data.
  virtual void initData();
  // Starts following the piece it stands on.
  void startCheckPositon();
};

class RoleMale : public Pet {};
class RoleFemale : public Pet {};
