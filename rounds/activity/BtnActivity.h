#pragma once
// The adventure lobby's three activity buttons: each remembers its activity's
// lobby board as the board the lobby reopens (GameManager::lastShowBoard) and
// opens it. A board no layer provides is neither remembered nor opened.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

class BtnActivity : public engine::Component {
 public:
  engine::Handle<engine::Button> button;

  void closeClick();
  virtual const char* boardName() const = 0;

 protected:
  void start() override;
};

class BtnActivityArcade : public BtnActivity {
 public:
  const char* boardName() const override { return "BoardActivityArcadeRound"; }
};

class BtnActivityMemory : public BtnActivity {
 public:
  const char* boardName() const override { return "BoardActivityMemoryRound"; }
};

class BtnActivityChallengeRound : public BtnActivity {
 public:
  const char* boardName() const override { return "BoardActivityChallengeRound"; }
};
