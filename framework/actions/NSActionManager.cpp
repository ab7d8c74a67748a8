#include "framework/actions/NSActionManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

engine::Handle<NSActionManager> NSActionManager::_actionManager;

namespace {
std::string actionTypeName(const NSAction& a) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(a).name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : typeid(a).name();
  std::free(d);
  return out;
}
}  // namespace

NSActionManager::NSActionManager() : mainThread_(std::this_thread::get_id()) { actionList_.reserve(256); }

NSActionManager::~NSActionManager() {
  if (_actionManager.get() == this) _actionManager.reset();
}

NSActionManager* NSActionManager::sharedActionManager() { return _actionManager.get(); }

void NSActionManager::setSharedActionManager(NSActionManager* am) {
  if (_actionManager)
    throw std::logic_error("NSActionManager::setSharedActionManager set shared action manager times > 0");
  _actionManager = engine::Handle<NSActionManager>(am);
}

void NSActionManager::checkThread(const char* method) const {
  // The list is walked without the lock, so any use off the main thread is a bug, not a race to guard.
  if (std::this_thread::get_id() != mainThread_)
    throw std::logic_error(std::string("NSActionManager::") + method + " called off the main thread");
}

void NSActionManager::AddAction(std::shared_ptr<NSAction> action) {
  checkThread("AddAction");
  std::lock_guard<std::mutex> guard(_lock);
  actionList_.push_back(std::move(action));
}

void NSActionManager::removeAt(size_t index) {
  std::lock_guard<std::mutex> guard(_lock);
  if (inPass_) {
    if (actionList_[index]) ++holes_;
    removedInPass_.push_back(std::move(actionList_[index]));
    return;
  }
  actionList_.erase(actionList_.begin() + static_cast<std::ptrdiff_t>(index));
}

void NSActionManager::sweepHoles() {
  std::lock_guard<std::mutex> guard(_lock);
  std::erase(actionList_, nullptr);
  holes_ = 0;
}

void NSActionManager::RemoveAction(const NSAction* action) {
  checkThread("RemoveAction");
  if (!action) return;
  // Holes left by removals in this pass are null and never match.
  for (size_t i = 0; i < actionList_.size(); ++i)
    if (actionList_[i].get() == action) {
      removeAt(i);
      return;
    }
}

bool NSActionManager::containAction(const NSAction* action) const {
  checkThread("containAction");
  for (auto& a : actionList_)
    if (a.get() == action) return true;
  return false;
}

bool NSActionManager::sameTarget(const NSAction& a, const engine::Transform* trans) {
  // A destroyed target reads as null, so it matches a null query.
  const engine::SceneObject* o = a.targetObject();
  return o ? (trans && &trans->object() == o) : trans == nullptr;
}

std::shared_ptr<NSAction> NSActionManager::getActionByTag(const engine::Transform* trans, int tag) const {
  checkThread("getActionByTag");
  for (auto& a : actionList_)
    if (a && a->tag == tag && sameTarget(*a, trans)) return a;
  return nullptr;
}

std::vector<std::shared_ptr<NSAction>> NSActionManager::getActionsByTransform(const engine::Transform* trans) const {
  checkThread("getActionsByTransform");
  std::vector<std::shared_ptr<NSAction>> out;
  for (auto& a : actionList_)
    if (a && sameTarget(*a, trans)) out.push_back(a);
  return out;
}

int NSActionManager::numberOfActions(const engine::Transform* trans) const {
  checkThread("numberOfActions");
  int n = 0;
  for (auto& a : actionList_)
    if (a && sameTarget(*a, trans)) ++n;
  return n;
}

void NSActionManager::fixedUpdate() { stepActions(engine::Engine::current().fixedDeltaTime()); }

void NSActionManager::stepActions(float deltaTime) {
  checkThread("stepActions");
  if (actionList_.empty() || inPass_) return;
  inPass_ = true;
  // Backwards from the last entry: children (registered after their parents) run first,
  // and actions appended during the pass wait for the next one.
  for (size_t k = actionList_.size(); k-- > 0;) {
    if (k >= actionList_.size()) continue;
    NSAction* a = actionList_[k].get();
    if (!a) continue;  // a hole, or a null entry: the sweep drops both
    engine::SceneObject* target = a->targetObject();
    if (!target) {
      removeAt(k);
      continue;
    }
    if (target->activeSelf()) {
      try {
        a->update(deltaTime);
      } catch (const std::exception& e) {
        // One faulty action must neither end the pass nor fail again every step.
        engine::Log::error("NSActionManager: {} on \"{}\" failed and was dropped: {}", actionTypeName(*a),
                           target->name(), e.what());
        RemoveAction(a);
        continue;
      } catch (...) {
        engine::Log::error("NSActionManager: {} on \"{}\" failed and was dropped", actionTypeName(*a), target->name());
        RemoveAction(a);
        continue;
      }
    }
    if (a->readyForDeleting()) {
      if (k < actionList_.size() && actionList_[k].get() == a)
        removeAt(k);
      else
        RemoveAction(a);
    }
  }
  inPass_ = false;
  sweepHoles();
  removedInPass_.clear();
}

void NSActionManager::onDestroy() {
  if (_actionManager.get() == this) _actionManager.reset();
  // Actions own callbacks that may refer to other objects: let them go with the scheduler.
  std::vector<std::shared_ptr<NSAction>> drop;
  drop.swap(actionList_);
  holes_ = 0;
}
