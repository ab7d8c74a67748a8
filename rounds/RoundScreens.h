#pragma once
// What the boards around a round share: the canvas they open boards on, the
// round in play, the tap sound, and the round hand-over that leaves the
// board-game scene for the adventure lobby.
#include <string>

#include "app/records/BoardEnums.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine
class CoreGameManager;
class NSUICanvas;

namespace RoundScreens {

constexpr const char* TapSound = "Audio/tap_button";

// The canvas of the current scene, or null.
NSUICanvas* canvas();
// The controller of the round in play, or null outside the board-game scene.
CoreGameManager* roundInPlay();
// The round id in play (0 without one) and its round type (AnyCap without one).
int roundIdInPlay();
RoundType roundTypeInPlay();
// Memory (12) and arcade (13) activity rounds.
bool isActivityRound(RoundType type);
void playSound(const std::string& name);
void tapSound();
// Opens a board of another layer by its type name (the application's open by name), with the
// pop-in when `scaleIn`; null when the name is no board.
engine::Component* openByName(const std::string& typeName, bool scaleIn);
// Shows or hides an object (or a component's object); nothing when it is null.
void setShown(engine::SceneObject* object, bool shown);
void setShown(engine::Component* component, bool shown);

// The round hand-over of the exits. Each sets the GameManager fields the rebuilt map reads.
void handOverNextRound(int round);  // isLoadingData false, isStartNewRound true, gameRound = round + 1
void handOverRestart(int round);    // isLoadingData false, isReStartRound true, gameRound = round
void handOverReturn();              // gameRound 0
// Releases the resources no longer in use and loads the adventure lobby scene.
void leaveForLobby();

}  // namespace RoundScreens
