#pragma once
// The controllers of the scenes whose start needs little: the logon scene
// (its login panel starts the login), the board-game scenes, the single-player
// lobby and the splash scene.
#include "app/net/ServerEnums.h"
#include "app/records/RecordEnums.h"
#include "engine/core/Component.h"
#include "framework/data/NSGameManager.h"

// What the board-game managers (found by type name: they live in the layers above) offer their
// scene controllers.
class SceneGameEntry {
 public:
  virtual ~SceneGameEntry() = default;
  virtual void startGame() = 0;
  // Resumes the saved round.
  virtual void loadGame() = 0;
  // False when the round could not be set up from its tables (the reason is logged).
  virtual bool roundStarted() const { return true; }
};

class ScenesLoginController : public engine::Component {};

// Starts the adventure round in play: resumes the saved board when the round screens asked
// for it, else starts a new round. A round whose tables cannot be set up goes back to the
// adventure lobby, where rounds are chosen.
class ScenesCoreGameController : public engine::Component {
 protected:
  void start() override;
};

class ScenesSingleGameController : public engine::Component {
 public:
  // The lobby a single-player round of this kind and mode was chosen in: the puzzle lobby for
  // puzzle rounds, the game's lobby in mode Activity, else the single-player lobby.
  static NSSceneType lobbyOf(SingleRoundType kind, SingleGameMode mode);

 protected:
  void start() override;
};

class ScenesSingleCommunityController : public engine::Component {
 protected:
  void start() override;
};

class ScenesSplashController : public engine::Component {};
