/*
 * The tap's task requests the destruction first, then waits for the end of the frame.
 */
#include "framework/ui/NSUIMask.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(NSUIMask);

engine::Task NSUIMask::SyncClick() {
  engine::SceneObject::destroy(&object());
  co_await engine::endOfFrame();
}
