#pragma once
// Base of everything hung on a scene object. The engine calls the hooks:
// awake (once, when the object is first active), enable/disable (each time the
// component becomes active-and-enabled or stops being so), start (once, before
// the first per-frame call), per-frame, late per-frame, fixed step and destroy.
// A component owns the tasks it starts; they end when it is disabled or destroyed.
// A hook that throws is logged and the frame goes on.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;

class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;
  // Registered type name, or the C++ type name.
  std::string typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  // Runs the task at once until its first wait; it then resumes in the task phase of each frame.
  TaskHandle startTask(Task task);
  void stopAllTasks();

  // Calls `fn` after `seconds` of game time unless cancelled by name first.
  void invoke(const std::string& name, float seconds, std::function<void()> fn);
  void cancelInvoke(const std::string& name);
  void cancelAllInvokes();
  bool isInvoking(const std::string& name) const;

  static void destroy(Component* component);
  static void destroyImmediate(Component* component);

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The application went to the background (true) or came back to the foreground (false).
  virtual void onApplicationPause(bool /*paused*/) {}

 private:
  friend class SceneObject;
  friend class Engine;
  void goLive();
  void goDead();
  // Runs one hook; an exception from it is logged with the object's name and this type,
  // and the caller goes on as if the hook had returned.
  void callHook(void (Component::*hook)(), const char* hookName);

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // active in hierarchy, enabled, and its enable hook has run
  bool startQueued_ = false;
  bool destroyed_ = false;
  size_t slot_ = 0;
};

}  // namespace engine
