#pragma once
// A puzzle character of the single-player board: the cell it stands on and the
// cap under it. The two characters (male first) come back from a snapshot with
// their cells; their looks and walks are the puzzle characters' own.
#include "board/CapPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SingleCap;

class SinglePet : public engine::Component {
 public:
  CapPosition pos;
  engine::Handle<SingleCap> onCap;

  void initData();
  // Wakes the character when a person touches the cap it stands on.
  void tappedByplayer();
  // Starts following its cap.
  void startCheckPositon();

  enum class State { Idle, Jump };
  State state = State::Idle;
  // Stops the idle timer.
  void clearTimeIndexer() {}
  void changeState(State next) { state = next; }
};

class SingleRoleMale : public SinglePet {};
class SingleRoleFemale : public SinglePet {};
