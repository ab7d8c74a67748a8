/*
 * Gives actions a single entry point and routes them to one shared scheduler. Starting goes
 * through the action's own startWithTarget; stopping, lookup and counting ask the scheduler
 * directly. Visibility is separate and works on the object's drawing components.
 */
#include "framework/actions/TransformExtend.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "framework/actions/NSActionManager.h"
#include "framework/actions/NSActionWidgets.h"
#include "framework/actions/NSCallFunc.h"
#include "framework/actions/NSDelayTime.h"
#include "framework/actions/NSSequence.h"

NSActionManager& TransformExtend::actionManager() {
  // Each call that needs the scheduler comes through here, so even a count or a stop creates it
  // when there is none.
  if (NSActionManager* am = NSActionManager::sharedActionManager()) return *am;
  engine::SceneObject* holder = engine::SceneObject::create("_NSActionManager");
  auto* am = holder->addComponent<NSActionManager>();
  NSActionManager::setSharedActionManager(am);
  // Keeps the holder across scene loads, so the shared pointer stays usable afterwards.
  holder->markSurvivesLoad();
  return *am;
}

void TransformExtend::runAction(engine::Transform* trans, const std::shared_ptr<NSAction>& action) {
  if (!action) throw std::invalid_argument("TransformExtend::runAction action is null");
  // Nothing is handed to the scheduler here, as the action's start takes care of that.
  action->startWithTarget(trans);
}

void TransformExtend::runActions(engine::Transform* trans, std::vector<std::shared_ptr<NSFiniteTimeAction>> actions) {
  runAction(trans, std::make_shared<NSSequence>(std::move(actions)));
}

void TransformExtend::callByDelay(engine::Transform* trans, NSVoidFunc fn, float delayTime) {
  // The delay and the call form one sequence, so stopping that sequence before the delay ends also
  // prevents the call.
  runActions(trans, {std::make_shared<NSDelayTime>(delayTime), std::make_shared<NSCallFunc>(std::move(fn))});
}

std::shared_ptr<NSAction> TransformExtend::getActionByTag(engine::Transform* trans, int tag) {
  return actionManager().getActionByTag(trans, tag);
}

void TransformExtend::stopActionByTag(engine::Transform* trans, int tag) {
  NSActionManager& am = actionManager();
  // Removes the one action the lookup returns; the local pointer keeps it alive during the
  // removal.
  if (auto a = am.getActionByTag(trans, tag)) am.RemoveAction(a.get());
}

void TransformExtend::stopAction(engine::Transform* /*trans*/, const std::shared_ptr<NSAction>& action) {
  actionManager().RemoveAction(action.get());
}

void TransformExtend::stopAllAction(engine::Transform* trans) {
  NSActionManager& am = actionManager();
  for (auto& a : am.getActionsByTransform(trans)) am.RemoveAction(a.get());
}

int TransformExtend::numberOfRunningActions(engine::Transform* trans) { return actionManager().numberOfActions(trans); }

void TransformExtend::setTransformVisible(engine::Transform* trans, bool isVisible) {
  // A null target is ignored here, whereas the actions' own starts throw on one.
  if (!trans) return;
  engine::SceneObject& o = trans->object();
  // The first component found decides and the others are left alone, so an object with both a
  // renderer and an image has only its renderer switched.
  if (auto r = NSActionWidgets::renderer(o)) {
    r->setRendererEnabled(isVisible);
  } else if (auto img = NSActionWidgets::image(o)) {
    img->setImageEnabled(isVisible);
  } else if (auto cr = NSActionWidgets::canvasRenderer(o)) {
    // Writes the alpha outright: a renderer at 0.5 that is hidden and then shown comes back at 1.
    cr->setAlpha(isVisible ? 1.f : 0.f);
  }
}
