/*
 * Drives the frame and owns the scene objects, tasks, delayed calls and scene changes. A frame
 * runs starts, fixed steps, updates, tasks, late updates and drawing in that order, and then its
 * end: waiting tasks, scene loads and requested destroys. Hooks may add or remove almost anything
 * while a list is being walked, so removal mostly marks an entry or nulls it, and reap() clears
 * the lists and frees memory once the walks are over. Handles that read null after a destroy
 * connect the parts.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/FrameEvents.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneObject.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine() {
  // Engine::current() can name only one engine, so a second is refused until the first is
  // destroyed.
  if (current_) throw std::logic_error("Engine::Engine: an engine is already running");
  current_ = this;
}

Engine::~Engine() {
  // Tasks first (their frames may refer to components), then every object with its hooks.
  for (auto& t : tasks_) t->cancelled = true;
  // Frees the task frames while the components they may refer to still exist.
  reap();
  // Held by handles, because the hooks of one root may destroy another.
  std::vector<Handle<SceneObject>> all;
  for (auto& r : roots_) all.emplace_back(r.get());
  for (auto& h : all)
    if (h) destroyNow(h.get());
  reap();
  tasks_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  roots_.clear();
  // Cleared only after the destroy hooks, which may still call Engine::current().
  current_ = nullptr;
  // What the log still counts is written before the run ends.
  Log::flushRepeats();
}

Engine& Engine::current() {
  if (!current_) throw std::logic_error("Engine::current: no engine is running");
  return *current_;
}

bool Engine::exists() { return current_ != nullptr; }

void Engine::setFixedDeltaTime(float seconds) {
  // Written as a negated comparison so that NaN is refused too. A step of 0 would keep the
  // catch-up loop in step() from ending.
  if (!(seconds > 0.f)) throw std::invalid_argument("Engine::setFixedDeltaTime: the fixed step must be > 0");
  fixedDeltaTime_ = seconds;
}

void Engine::setTimeScale(float scale) {
  // Zero is allowed and stops game time, while real time goes on.
  if (!(scale >= 0.f)) throw std::invalid_argument("Engine::setTimeScale: the time scale must be >= 0");
  timeScale_ = scale;
}

// ---------------------------------------------------------------- driver

void Engine::step(float frameSeconds) {
  if (frameSeconds < 0.f) frameSeconds = 0.f;
  ++frameCount_;
  unscaledDeltaTime_ = frameSeconds;
  realtime_ += frameSeconds;
  // The limit applies before the scale: with a limit of 0.1 and a scale of 2, a frame of 0.5
  // seconds advances game time by 0.2. The unscaled and real times get the full 0.5.
  deltaTime_ = std::min(frameSeconds, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;

  MainThreadQueue::shared().drain();
  runHooks(Hook::FrameStart);
  // Components queued since the last frame start here, so their start() comes before their first
  // fixed step.
  runStarts();

  // Fixed steps catch the fixed clock up with game time.
  while (fixedTime_ + fixedDeltaTime_ <= time_) {
    // With a step of 0.02 and game time 0.05 ahead, two steps run and the remaining 0.01 waits for
    // later frames.
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    runFixedStep();
    inFixedStep_ = false;
  }

  // Fixed steps may have brought components to life; these start before the update pass.
  runStarts();
  runFrameHook(FrameHook::Update, &Component::update, "update");
  runTasks();
  runFrameHook(FrameHook::LateUpdate, &Component::lateUpdate, "lateUpdate");
  runHooks(Hook::Draw);
  runEndOfFrame();
  FrameEvents::raise(FrameEvents::Moment::FrameEnd);
}

void Engine::runFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) step(frameSeconds);
}

// Tests before each frame and once more after the last, so a condition that already holds runs no
// frame, and a maxFrames of 0 only tests it.
bool Engine::runUntil(const std::function<bool()>& condition, int maxFrames, float frameSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    step(frameSeconds);
  }
  return condition();
}

int Engine::addHook(Hook when, std::function<void()> fn) {
  int id = nextHookId_++;
  hooks_.push_back({id, when, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

void Engine::setApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  // Components added by a handler wait for the next change.
  const auto& list = hookLists_[static_cast<size_t>(FrameHook::ApplicationPause)];
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    // Unlike the per-frame hooks, this one also reaches live components whose start() has not run
    // yet.
    if (c && c->live_) c->callPauseHook(paused);
  }
  if (paused) FrameEvents::raise(FrameEvents::Moment::Pause);
}

void Engine::removeHook(int id) {
  // Only marked here: the list may be walked right now; reap() drops the entry.
  for (auto& h : hooks_)
    if (h.id == id) h.fn.reset();
}

void Engine::runHooks(Hook when) {
  // The size is read again each time, so a hook added during the pass for the same moment still
  // runs in it.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].when != when || !hooks_[i].fn) continue;
    // Shared, not copied: a hook keeps its own state, and stays alive while it removes itself.
    auto fn = hooks_[i].fn;
    (*fn)();
  }
}

void Engine::runStarts() {
  // Components queued while starting others start in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    // Reads null when the component was destroyed while it waited.
    Component* c = startQueue_[i].get();
    if (!c) continue;
    // Cleared even when the start is skipped, so a component disabled in the meantime can queue
    // again on its next enable.
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    c->callHook(&Component::start, "start");
  }
  startQueue_.clear();
}

void Engine::runFixedStep() {
  runFrameHook(FrameHook::FixedUpdate, &Component::fixedUpdate, "fixedUpdate");
  runHooks(Hook::AfterFixedStep);
}

void Engine::runFrameHook(FrameHook hook, void (Component::*fn)(), const char* name) {
  // Indexed, with the length taken first: the list may grow during the pass (the
  // newcomers wait for the next one) and destroyed entries read as null.
  const auto& list = hookLists_[static_cast<size_t>(hook)];
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    // A component enabled during the pass may already be listed, but gets no call before its
    // start() has run.
    if (c && c->live_ && c->started_) c->callHook(fn, name);
  }
}

size_t Engine::frameHookListSize(FrameHook hook) const {
  const auto& list = hookLists_[static_cast<size_t>(hook)];
  // Entries nulled by a destroy stay in the list until reap() and are not counted.
  return list.size() - static_cast<size_t>(std::count(list.begin(), list.end(), nullptr));
}

// ---------------------------------------------------------------- tasks

size_t Engine::taskCount() const {
  size_t n = 0;
  for (auto& t : tasks_) n += !t->finished && !t->cancelled;
  return n;
}

std::shared_ptr<TaskRecord> Engine::spawnTask(Task task, Component* owner) {
  auto r = std::make_shared<TaskRecord>();
  // The record takes over the coroutine frame, which reap() destroys later.
  r->handle = task.release();
  r->owner = Handle<Component>(owner);
  r->self = r;
  r->handle.promise().record = r.get();
  // Listed before its first part runs, so a cancel made from inside that part finds it.
  tasks_.push_back(r);
  resume(r);
  return r;
}

void Engine::resume(const std::shared_ptr<TaskRecord>& r) {
  // The running flag stops a task from being resumed from within itself, which is undefined for a
  // coroutine that is not suspended.
  if (r->finished || r->cancelled || r->running) return;
  // The old wait is cleared first, so whatever stands here after the resume was set by this part
  // of the body.
  r->wait = TaskWait{};
  r->running = true;
  r->handle.resume();
  r->running = false;
  if (r->handle.done()) finishTask(r);
}

void Engine::finishTask(const std::shared_ptr<TaskRecord>& r) {
  r->finished = true;
  if (auto e = r->handle.promise().error) {
    r->ownerName = describeOwner(*r);
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      Log::error("Task of {} failed: {}", r->ownerName, ex.what());
    } catch (...) {
      Log::error("Task of {} failed with an unknown exception", r->ownerName);
    }
  }
  // A parent waiting for this task goes on at once, as if the call had returned.
  if (auto p = r->parent.lock())
    if (p->wait.kind == TaskWait::Kind::Child && p->wait.child == r && p->owner && p->owner->live_) resume(p);
}

std::string Engine::describeOwner(const TaskRecord& r) {
  // Names are built only when something is logged: starting a task stays cheap.
  return describeComponent(r.owner.get());
}

std::string Engine::describeComponent(const Component* c) {
  return c ? c->name() + " (" + c->typeName() + ")" : std::string("a destroyed component");
}

void Engine::cancelTasksOf(const Component* owner) {
  // Only marks the tasks. One that is running goes on to its next wait and is not resumed after
  // it; reap() frees the frames.
  for (auto& t : tasks_)
    if (!t->finished && t->owner.get() == owner) t->cancelled = true;
}

void Engine::runTasks() {
  using K = TaskWait::Kind;
  // Tasks started during this pass ran their first part already; they wait for a later frame.
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    // Copied, because a resumed task may start others and make the vector reallocate.
    auto r = tasks_[i];
    if (r->finished || r->cancelled || r->running) continue;
    Component* owner = r->owner.get();
    if (!owner || !owner->live_) {
      r->cancelled = true;
      continue;
    }
    auto& w = r->wait;
    bool due = false;
    switch (w.kind) {
      case K::None: due = true; break;
      // A wait stamped with frame 5 is due from frame 6 on, so a task cannot pass two such waits
      // in one frame.
      case K::NextFrame: due = w.frame < frameCount_; break;
      // Measured in game time, so it does not end while the time scale is 0.
      case K::Seconds: due = w.frame < frameCount_ && time_ >= w.until; break;
      case K::Until:
        if (w.frame < frameCount_) {
          try {
            // A wait without a predicate is over at the first check.
            due = !w.predicate || w.predicate();
          } catch (const std::exception& e) {
            Log::error("Task of {} failed in its wait condition: {}", describeOwner(*r), e.what());
            r->cancelled = true;
          }
        }
        break;
      // finishTask() normally resumes the parent straight away; this also releases a parent whose
      // child was cancelled.
      case K::Child: due = !w.child || w.child->finished || w.child->cancelled; break;
      // Left for runEndOfFrame().
      case K::EndOfFrame: break;
    }
    if (due) resume(r);
  }
  // Delayed calls that fell due.
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    if (invokes_[i].cancelled || time_ < invokes_[i].due) continue;
    // Marked before the call, so isInvoking() is already false inside it and the same name can be
    // scheduled again.
    invokes_[i].cancelled = true;
    // Only a destroyed owner drops the call; a disabled one still gets it.
    if (!invokes_[i].owner) continue;
    // The function, owner and name are taken out first, because the call may add entries and move
    // the vector's storage.
    auto fn = std::move(invokes_[i].fn);
    const Handle<Component> owner = invokes_[i].owner;
    const std::string name = invokes_[i].name;
    try {
      fn();
    } catch (const std::exception& e) {
      Log::error("Delayed call \"{}\" of {} failed: {}", name, describeComponent(owner.get()), e.what());
    } catch (...) {
      Log::error("Delayed call \"{}\" of {} failed with an unknown exception", name, describeComponent(owner.get()));
    }
  }
  std::erase_if(invokes_, [](const Invoke& v) { return v.cancelled; });
}

void Engine::addInvoke(Component* owner, const std::string& name, float seconds, std::function<void()> fn) {
  // Due in game time. Even a delay of 0 waits for the next pass over the delayed calls, and one
  // added during a pass waits for the following frame.
  invokes_.push_back({Handle<Component>(owner), name, time_ + seconds, std::move(fn)});
}

void Engine::cancelInvokes(const Component* owner, const std::string* name) {
  for (auto& v : invokes_)
    if (v.owner.get() == owner && (!name || v.name == *name)) v.cancelled = true;
}

bool Engine::hasInvoke(const Component* owner, const std::string& name) const {
  for (auto& v : invokes_)
    if (!v.cancelled && v.owner.get() == owner && v.name == name) return true;
  return false;
}

// ---------------------------------------------------------------- end of frame

void Engine::runEndOfFrame() {
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    auto r = tasks_[i];
    // Each task is visited once, so one that waits for the end of the frame again is resumed in
    // the next frame.
    if (r->finished || r->cancelled || r->wait.kind != TaskWait::Kind::EndOfFrame) continue;
    if (!r->owner || !r->owner->live_) {
      r->cancelled = true;
      continue;
    }
    resume(r);
  }

  // Background loads advance one step per frame.
  for (auto& load : backgroundLoads_) {
    if (load->done_) continue;
    if (load->framesLeft_ > 0) {
      --load->framesLeft_;
      // Loading fills the first 0.9 of the progress: with 4 frames in all and 3 left it is 0.225,
      // and with none left 0.9. The rest comes with activation.
      load->progress_ = 0.9f * (1.f - float(load->framesLeft_) / float(std::max(1, backgroundLoadFrames_)));
    }
    // A finished load stays at this point until activation is allowed, and gives way to a scene
    // requested through loadScene().
    if (load->framesLeft_ == 0 && load->allowActivation_ && pendingScene_ < 0) {
      activateScene(load->scene_);
      load->progress_ = 1.f;
      load->done_ = true;
    }
  }
  std::erase_if(backgroundLoads_, [](auto& l) { return l->done_; });
  if (pendingScene_ >= 0) {
    int s = pendingScene_;
    // Cleared before activation, so a loadScene() call made while the scene is built is kept for
    // the next frame.
    pendingScene_ = -1;
    activateScene(s);
  }

  for (auto& td : timedDestroys_)
    if (td.object && time_ >= td.due) pendingObjectDestroys_.push_back(td.object);
  // Uses the same time test as the loop above, so exactly the entries handed over are dropped,
  // along with those whose object is already gone.
  std::erase_if(timedDestroys_, [&](auto& td) { return !td.object || time_ >= td.due; });

  // Destroys requested during destroy hooks are done in the same pass.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // The lists are moved out, so requests made by hooks go into fresh ones and are picked up by
    // the next round.
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    auto comps = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& c : comps)
      if (c) destroyNow(c.get());
    for (auto& o : objects)
      if (o) destroyNow(o.get());
  }
  reap();
}

void Engine::reap() {
  std::erase_if(tasks_, [](const std::shared_ptr<TaskRecord>& r) {
    // A task that is still running keeps its frame, since only a suspended coroutine may be
    // destroyed.
    if (r->running || !(r->finished || r->cancelled)) return false;
    if (r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
    return true;
  });
  std::erase_if(hooks_, [](const HookEntry& h) { return !h.fn; });
  if (hookListsDirty_) {
    for (size_t h = 0; h < kFrameHookCount; ++h) {
      auto& list = hookLists_[h];
      std::erase(list, nullptr);
      // Removing nulls shifts later entries: [A, null, B] becomes [A, B] and B's slot goes from 2
      // to 1. destroyNow() finds entries by these slots.
      for (size_t i = 0; i < list.size(); ++i) list[i]->hookSlots_[h] = static_cast<uint32_t>(i);
    }
    hookListsDirty_ = false;
  }
  // Memory goes last, after the hook lists have dropped their null entries; pointers to destroyed
  // components and objects are readable only until here.
  componentGraveyard_.clear();
  graveyard_.clear();
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *this));
  SceneObject* raw = obj.get();
  ++objectCount_;
  if (parent) {
    raw->parent_ = parent;
    // A child takes its parent's scene and active state, so it counts as inactive from the start
    // under an inactive parent.
    raw->sceneId_ = parent->sceneId_;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(obj));
  } else {
    raw->sceneId_ = activeSceneId_;
    roots_.push_back(std::move(obj));
  }
  return raw;
}

std::vector<SceneObject*> Engine::roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (r->isAlive()) out.push_back(r.get());
  return out;
}

void Engine::adopt(std::unique_ptr<SceneObject> root) {
  // The scene id is left as it was.
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Engine::release(SceneObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  // Null when the object is not a root; the caller must then not count on owning it.
  if (it == roots_.end()) return nullptr;
  auto out = std::move(*it);
  roots_.erase(it);
  return out;
}

int Engine::rootIndex(const SceneObject* root) const {
  int i = 0;
  for (auto& r : roots_) {
    if (r.get() == root) return i;
    // Dead roots take no place in the count, which matches the order roots() returns.
    i += r->isAlive();
  }
  return -1;
}

void Engine::moveRoot(SceneObject* root, int index) {
  // The index counts live roots after this one is taken out: moving A to 1 in A, B, C leaves B, C
  // and gives B, A, C. An index that is never reached puts it last.
  auto self = release(root);
  if (!self) return;
  int live = 0;
  auto pos = roots_.begin();
  for (; pos != roots_.end(); ++pos) {
    if (!(*pos)->isAlive()) continue;
    if (live == index) break;
    ++live;
  }
  roots_.insert(pos, std::move(self));
}

void Engine::registerComponent(Component* c) {
  for (size_t h = 0; h < kFrameHookCount; ++h) {
    if (!(c->frameHooks_ & frameHookBit(static_cast<FrameHook>(h)))) continue;
    // Remembers the place in the list, so destroyNow() can clear the entry without a search.
    c->hookSlots_[h] = static_cast<uint32_t>(hookLists_[h].size());
    hookLists_[h].push_back(c);
  }
}

void Engine::queueStart(Component* c) { startQueue_.emplace_back(c); }

void Engine::destroyLater(SceneObject* object, float delaySeconds) {
  // Delays run in game time; without one the object goes at the end of this frame.
  if (delaySeconds > 0.f)
    timedDestroys_.push_back({Handle<SceneObject>(object), time_ + delaySeconds});
  else
    pendingObjectDestroys_.emplace_back(object);
}

void Engine::destroyLater(Component* component) { pendingComponentDestroys_.emplace_back(component); }

void Engine::destroySubtree(SceneObject* o) {
  // Destroy hooks of this object, then of its children; each then reads as null.
  std::vector<Handle<Component>> comps;
  for (auto& c : o->components_) comps.emplace_back(c.get());
  for (auto& h : comps)
    if (Component* c = h.get()) destroyNow(c);
  // Plain pointers suffice for the children, since a destroyed object stays in memory until
  // reap().
  std::vector<SceneObject*> kids;
  for (auto& k : o->children_) kids.push_back(k.get());
  for (auto* k : kids)
    if (k->isAlive()) destroySubtree(k);
  // A hook may have finished this object already; the test keeps it from being subtracted from the
  // count twice.
  if (o->isAlive()) {
    o->markDead();
    --objectCount_;
  }
}

void Engine::destroyNow(SceneObject* object) {
  if (!object || !object->isAlive() || object->destroying_) return;
  Handle<SceneObject> h(object);
  // Stops a hook that destroys the same object again from starting over.
  object->destroying_ = true;
  object->updateActiveInHierarchy();  // disable hooks of the whole subtree
  destroySubtree(object);
  // Detach now; the memory lives until the end of the frame.
  std::unique_ptr<SceneObject> owned;
  if (object->parent_) {
    auto& list = object->parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == object; });
    if (it != list.end()) {
      owned = std::move(*it);
      list.erase(it);
    }
  } else {
    owned = release(object);
  }
  if (owned) graveyard_.push_back(std::move(owned));
}

void Engine::destroyNow(Component* c) {
  if (!c || c->destroyed_) return;
  // Set before any hook, so neither onDisable() nor onDestroy() can enable the component again or
  // start tasks on it.
  c->destroyed_ = true;
  c->goDead();
  // Needed besides goDead(), which returns early for a component that is not live. Both cancels
  // come before markDead(), because they match owners through handles that read null afterwards.
  cancelTasksOf(c);
  cancelInvokes(c, nullptr);
  // A component that never woke gets no destroy hook.
  if (c->awoken_) c->callHook(&Component::onDestroy, "onDestroy");
  c->markDead();
  for (size_t h = 0; h < kFrameHookCount; ++h) {
    auto& list = hookLists_[h];
    const size_t slot = c->hookSlots_[h];
    // The slot must really hold this component, as an unregistered one still has slot 0. The entry
    // is nulled and not erased, because a running pass walks the list by index.
    if ((c->frameHooks_ & frameHookBit(static_cast<FrameHook>(h))) && slot < list.size() && list[slot] == c) {
      list[slot] = nullptr;
      hookListsDirty_ = true;
    }
  }
  auto& list = c->object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Ownership moves to the graveyard, since the destroy may come from one of the component's own
    // methods.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(int number) {
  // An unknown number fails at the call and not at the end of the frame. Of several requests in
  // one frame the last wins.
  if (!SceneRegistry::shared().find(number))
    throw std::invalid_argument("Engine::loadScene: no scene numbered " + std::to_string(number));
  pendingScene_ = number;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int number) {
  if (!SceneRegistry::shared().find(number))
    throw std::invalid_argument("Engine::loadSceneAsync: no scene numbered " + std::to_string(number));
  auto load = std::make_shared<SceneLoad>(number);
  // With 0 frames the scene can become active at the end of the current frame.
  load->framesLeft_ = std::max(0, backgroundLoadFrames_);
  backgroundLoads_.push_back(load);
  return load;
}

void Engine::activateScene(int number) {
  const auto* entry = SceneRegistry::shared().find(number);
  if (!entry) return;
  // The new scene's objects exist (and have woken) before the old ones go.
  int oldId = activeSceneId_;
  // Changed before the build, so new roots get the new id and can be told from the old ones.
  activeSceneId_ = nextSceneId_++;
  activeScene_ = number;
  activeSceneName_ = entry->name;
  try {
    // A scene may have no build function. A build that fails is logged, and the change goes on
    // with whatever it had made.
    if (entry->build) entry->build();
  } catch (const std::exception& e) {
    Log::error("Engine::activateScene: building scene {} ({}) failed: {}", number, entry->name, e.what());
  }
  std::vector<Handle<SceneObject>> old;
  // Ids only grow, so comparing with the old id spares the new scene's roots; persistent ones are
  // spared by their own id.
  for (auto& r : roots_)
    if (r->isAlive() && r->sceneId_ != persistentSceneId() && r->sceneId_ <= oldId) old.emplace_back(r.get());
  // Checked again through the handle, because destroying one root may take others with it.
  for (auto& h : old)
    if (h) destroyNow(h.get());
}

}  // namespace engine
