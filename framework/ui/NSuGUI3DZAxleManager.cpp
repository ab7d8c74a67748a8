/*
 * Runs a repeating task that first reorders the direct children of its transform and then switches
 * them on or off by sibling index. The reordering has to come first, because the search for the
 * hiding board uses the indexes it leaves. Stopping only clears isRun_, which the loop reads again
 * after its waits.
 */
#include "framework/ui/NSuGUI3DZAxleManager.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSMaskBehaviour.h"
#include "framework/ui/NSUICanvas.h"

void NSuGUI3DZAxleManager::startHideOrShowFXs() {
  isRun_ = true;
  startTask(stackingLoop());
}

void NSuGUI3DZAxleManager::stopHideOrShowFXs() { isRun_ = false; }

engine::Task NSuGUI3DZAxleManager::stackingLoop() {
  while (isRun_) {
    stackingPass();
    co_await engine::endOfFrame();
    co_await engine::waitSeconds(interval_);
  }
}

void NSuGUI3DZAxleManager::stackingPass() {
  engine::Transform& root = transform();
  // The live children read once: looking one up by index walks the child list.
  std::vector<engine::Transform*> children = root.children();
  const int n = static_cast<int>(children.size());

  // Boards kept below the top line go to the marker's place, which moves the marker up.
  NSUICanvas* registered = NSAppServices::current().ui();
  engine::Transform* marker = registered ? registered->lineTop() : nullptr;
  for (int i = 0; i < n && i < static_cast<int>(children.size()); ++i) {
    engine::Transform* child = children[static_cast<size_t>(i)];
    auto* mask = child->object().getComponent<NSMaskBehaviour>();
    if (!mask || mask->displayUponTopLine || !marker) continue;
    int markerIndex = marker->siblingIndex();
    if (markerIndex < i) {
      // With the marker at 2 and the board at 5, the board takes 2 and the marker moves to 3. The
      // list is read again because the indexes in between have shifted.
      child->setSiblingIndex(markerIndex);
      children = root.children();
    }
  }

  int a = -1;
  // Starts at 1, since the child at index 0 has nothing behind it. The last match wins, which is
  // the front-most one.
  for (int i = 1; i < n && i < static_cast<int>(children.size()); ++i) {
    auto* mask = children[static_cast<size_t>(i)]->object().getComponent<NSMaskBehaviour>();
    if (mask && mask->hideBackward) a = i;
  }
  // Active flags are written only when this index differs from the last pass.
  if (a == lastMaxMask_) return;
  lastMaxMask_ = a;
  const int count = root.childCount();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& child = root.child(i)->object();
    if (a == -1) {
      child.setActive(true);
    } else if (!child.getComponent<NSDonotHideMe>()) {
      // With a = 3, children 0 to 2 go off and the rest go on; those carrying NSDonotHideMe keep
      // their state.
      child.setActive(i >= a);
    }
  }
}
