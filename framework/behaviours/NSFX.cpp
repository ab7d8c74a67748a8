/*
 * Ends effects in two ways: a delayed call that deactivates the object, or a coroutine that adds
 * up frame times and destroys it.
 */
#include "framework/behaviours/NSFX.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(NSFX);
ENGINE_REGISTER_COMPONENT(NSFXAutoTime);

void NSFX::Init_Start(float waitTime) {
  // Captures a handle instead of this, so the callback can check whether the object still exists.
  engine::Handle<engine::SceneObject> target(&object());
  invoke("Init_Start", waitTime, [target] {
    if (target) target->setActive(false);
  });
}

// Hides the base overload taking a wait time, so a call through this type can't reach that one
// unqualified.
void NSFXAutoTime::Init_Start() { startTask(closeEffect()); }

engine::Task NSFXAutoTime::closeEffect() {
  while (true) {
    co_await engine::endOfFrame();
    currentElapsedTime += engine::Time::deltaTime();
    if (currentElapsedTime > exeTime) {
      currentElapsedTime = 0.f;
      // Destroys the component along with its object, so no member may be touched after this.
      engine::SceneObject::destroyImmediate(&object());
      co_return;
    }
  }
}
