#pragma once
// The two characters of a puzzle round, standing on cells of the board: the
// male from the first pets' cell, the female from the second. They live on the
// fly-off layer and are kept in the round state's pet list.
#include "board/CapPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/data/NSEnum.h"

class Cap;

NS_ENUM(MCRoleState, Unkown = 0, Idle = 1, Scorn = 2, Sad = 3, Depressed = 4, Sleep = 5, Angry = 6, Jump = 7)

class Pet : public engine::Component {
 public:
  MCRoleState state = MCRoleState::Unkown;
  MCRoleState currentState = MCRoleState::Unkown;
  CapPosition pos;
  engine::Handle<Cap> onCap;
  int timeIndexer = 0;
  bool isStartCheckPositon = false;

  // Sets up the character's own data.
  virtual void initData();
  // Starts following the piece it stands on.
  void startCheckPositon();
  virtual void changeState(MCRoleState newState);
  // Riding off and the tick count back to 0.
  void clearTimeIndexer();
};

class RoleMale : public Pet {};
class RoleFemale : public Pet {};
