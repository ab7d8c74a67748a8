#pragma once
// Controller of the puzzle lobby (scene 6): music, the puzzle rounds fetched
// from the server on the first visit of a run, and the guest reminder.
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class ScenesPuzzleCommunityController : public engine::Component {
 public:
  engine::Task loadPuzzleData();

 protected:
  void start() override;
};
