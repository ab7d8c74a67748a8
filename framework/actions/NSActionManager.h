#pragma once
// The one scheduler of actions: a component on the hidden persistent object
// "_NSActionManager" that advances every scheduled action once per fixed step,
// on game time. Used from the main thread only.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/actions/NSAction.h"

class NSActionManager : public engine::Component {
 public:
  NSActionManager();
  ~NSActionManager() override;

  // The shared instance, or null before the first TransformExtend use (or after its engine ended).
  static NSActionManager* sharedActionManager();
  // Fails when a shared instance is already set; the first one stays.
  static void setSharedActionManager(NSActionManager* am);

  void AddAction(std::shared_ptr<NSAction> action);
  // Removes the first occurrence of that very object; no finished flag, no onEnd.
  void RemoveAction(const NSAction* action);
  bool containAction(const NSAction* action) const;
  // First scheduled action of `trans` with `tag`, in list order; null when none.
  std::shared_ptr<NSAction> getActionByTag(const engine::Transform* trans, int tag) const;
  std::vector<std::shared_ptr<NSAction>> getActionsByTransform(const engine::Transform* trans) const;
  int numberOfActions(const engine::Transform* trans) const;
  size_t actionCount() const { return actionList_.size() - holes_; }

  // One pass over the list: what the fixed step runs. Public for drivers that step it by hand.
  void stepActions(float deltaTime);

 protected:
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void checkThread(const char* method) const;
  void removeAt(size_t index);
  void sweepHoles();
  static bool sameTarget(const NSAction& a, const engine::Transform* trans);

  std::vector<std::shared_ptr<NSAction>> actionList_;
  // Removal during a pass leaves a hole (a null entry) where the action stood, so no
  // entry the pass has still to visit changes position; the holes go when the pass ends.
  // The removed actions stay alive until then: the pass holds plain pointers.
  std::vector<std::shared_ptr<NSAction>> removedInPass_;
  size_t holes_ = 0;
  std::mutex _lock;
  std::thread::id mainThread_;
  bool inPass_ = false;

  static engine::Handle<NSActionManager> _actionManager;
};
