#pragma once
// The engine: owns the scene's objects and runs the frame loop. One frame:
//   1. time advances; posted main-thread work and frame-start hooks run;
//   2. components that have not started start;
//   3. the fixed steps that fall in this frame (fixed-step calls, then fixed-step hooks such as physics);
//   4. per-frame calls (components that joined during the fixed steps start first);
//   5. resumed tasks and due delayed calls;
//   6. late per-frame calls;
//   7. draw hooks (the window backend; nothing headless);
//   8. end of frame: end-of-frame waits resume, a scene whose load is due is
//      activated, deferred destroys happen, finished tasks and freed objects go.
// The per-frame calls of steps 3, 4 and 6 (and the pause calls) walk one list per
// hook, holding only the components whose class overrides that hook, in the order
// the components were added; a component added during a pass waits for the next.
// Headless, the driver calls step() with the frame length it wants; the window
// backend is one more caller of the same step().
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Task.h"

namespace engine {

class SceneObject;
class Component;

class Engine {
 public:
  enum class Hook { FrameStart, AfterFixedStep, Draw };

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine alive now; throws when there is none.
  static Engine& current();
  static bool exists();

  // --- driver ---
  void step(float frameSeconds);
  void runFrames(int frames, float frameSeconds);
  // Steps until `condition` holds (checked before each frame); false when `maxFrames` ran out first.
  bool runUntil(const std::function<bool()>& condition, int maxFrames, float frameSeconds);
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The application goes to the background (true) or comes back (false): on the desktop, the
  // window losing focus or being minimised, and gaining focus or being restored. Each change
  // calls onApplicationPause on every active and enabled component; a repeat changes nothing.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }

  // --- time (32-bit floats, as the game's arithmetic expects) ---
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float seconds);
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale);
  float time() const { return inFixedStep_ ? fixedTime_ : time_; }
  float fixedTime() const { return fixedTime_; }
  float realtimeSinceStartup() const { return realtime_; }
  long long frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Longest game time one frame may add, so a stall does not run hundreds of fixed steps.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
  bool inFixedStep() const { return inFixedStep_; }

  // --- hooks for engine services (physics, HTTP polling, drawing) ---
  int addHook(Hook when, std::function<void()> fn);
  void removeHook(int id);

  // --- scenes ---
  // Replaces the current scene at the end of this frame.
  void loadScene(int number);
  // Loads in the background; the new scene is activated, at the end of a frame,
  // once ready and allowed (SceneLoad::setAllowActivation).
  std::shared_ptr<SceneLoad> loadSceneAsync(int number);
  int activeScene() const { return activeScene_; }
  const std::string& activeSceneName() const { return activeSceneName_; }
  // Frames a background load takes before it is ready (headless stand-in for loading work).
  void setBackgroundLoadFrames(int frames) { backgroundLoadFrames_ = frames; }

  // --- objects ---
  std::vector<SceneObject*> roots() const;
  size_t objectCount() const { return objectCount_; }
  size_t taskCount() const;
  // Components on the hook's list: those not destroyed whose class overrides it.
  size_t frameHookListSize(FrameHook hook) const;

  // Used by SceneObject, Component and Task.
  SceneObject* createObject(std::string name, SceneObject* parent);
  void destroyLater(SceneObject* object, float delaySeconds);
  void destroyNow(SceneObject* object);
  void destroyLater(Component* component);
  void destroyNow(Component* component);
  void adopt(std::unique_ptr<SceneObject> root);  // makes an object a root
  std::unique_ptr<SceneObject> release(SceneObject* root);
  void moveRoot(SceneObject* root, int index);
  int rootIndex(const SceneObject* root) const;
  void registerComponent(Component* c);
  void queueStart(Component* c);
  std::shared_ptr<TaskRecord> spawnTask(Task task, Component* owner);
  void cancelTasksOf(const Component* owner);
  void addInvoke(Component* owner, const std::string& name, float seconds, std::function<void()> fn);
  void cancelInvokes(const Component* owner, const std::string* name);
  bool hasInvoke(const Component* owner, const std::string& name) const;
  int persistentSceneId() const { return 0; }
  int activeSceneId() const { return activeSceneId_; }

 private:
  struct HookEntry {
    int id;
    Hook when;
    std::shared_ptr<std::function<void()>> fn;
  };
  struct Invoke {
    Handle<Component> owner;
    std::string name;
    float due;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct TimedDestroy {
    Handle<SceneObject> object;
    float due;
  };

  void runHooks(Hook when);
  void runStarts();
  void runFixedStep();
  void runFrameHook(FrameHook hook, void (Component::*fn)(), const char* name);
  void runTasks();
  void runEndOfFrame();
  void resume(const std::shared_ptr<TaskRecord>& r);
  void finishTask(const std::shared_ptr<TaskRecord>& r);
  static std::string describeOwner(const TaskRecord& r);
  static std::string describeComponent(const Component* c);
  void activateScene(int number);
  void reap();
  void destroySubtree(SceneObject* object);

  static Engine* current_;

  // time
  float deltaTime_ = 0.f, unscaledDeltaTime_ = 0.f, fixedDeltaTime_ = 0.02f, timeScale_ = 1.f;
  float time_ = 0.f, fixedTime_ = 0.f, realtime_ = 0.f, maximumDeltaTime_ = 0.33333334f;
  long long frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
  bool quitRequested_ = false;
  bool applicationPaused_ = false;

  // objects
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  // Per hook, the components whose class overrides it, in the order they were added;
  // a destroyed one leaves a null until the end of the frame.
  std::array<std::vector<Component*>, kFrameHookCount> hookLists_;
  bool hookListsDirty_ = false;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<SceneObject>> pendingObjectDestroys_;
  std::vector<Handle<Component>> pendingComponentDestroys_;
  std::vector<TimedDestroy> timedDestroys_;
  size_t objectCount_ = 0;

  // tasks and delayed calls
  std::vector<std::shared_ptr<TaskRecord>> tasks_;
  std::vector<Invoke> invokes_;

  // hooks
  std::vector<HookEntry> hooks_;
  int nextHookId_ = 1;

  // scenes
  int activeScene_ = -1;
  std::string activeSceneName_;
  int activeSceneId_ = 1;
  int nextSceneId_ = 2;
  int pendingScene_ = -1;
  std::vector<std::shared_ptr<SceneLoad>> backgroundLoads_;
  int backgroundLoadFrames_ = 3;

  friend class Component;
  friend class SceneObject;
};

// Shorthands for the engine's clock, read from Engine::current().
struct Time {
  static float deltaTime() { return Engine::current().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
  static float fixedDeltaTime() { return Engine::current().fixedDeltaTime(); }
  static float timeScale() { return Engine::current().timeScale(); }
  static void setTimeScale(float s) { Engine::current().setTimeScale(s); }
  static float time() { return Engine::current().time(); }
  static float realtimeSinceStartup() { return Engine::current().realtimeSinceStartup(); }
  static long long frameCount() { return Engine::current().frameCount(); }
};

}  // namespace engine
