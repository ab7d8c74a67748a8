#pragma once
// Controller of the adventure lobby (scene 2): music, the board shown last,
// the rewarded videos, the buttons the open states switch, and the guest
// reminder on the first lobby of a run.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class ScenesCommunityController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> activityMemoryButton_;
  engine::Handle<engine::SceneObject> activityArcadeButton_;
  engine::Handle<engine::SceneObject> activityChallengeButton_;
  engine::Handle<engine::SceneObject> newVersionButton_;
  engine::Handle<engine::SceneObject> questionnaireButton_;

  // The guest reminder when this is the first lobby of the run and no guest value is stored.
  static void remindGuestOnFirstLogin();

 protected:
  void start() override;

 private:
  void applyOpenStates();
};
