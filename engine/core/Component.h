#pragma once
// Base of everything hung on a scene object. The engine calls the hooks:
// awake (once, when the object is first active), enable/disable (each time the
// component becomes active-and-enabled or stops being so), start (once, before
// the first per-frame call), per-frame, late per-frame, fixed step and destroy.
// A component owns the tasks it starts; they end when it is disabled or destroyed.
// A hook that throws is logged and the frame goes on.
// The engine calls a per-frame hook only on components whose class overrides it
// (see FrameHook and ComponentHooks).
#include <array>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/FrameHook.h"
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

  // Kind bits set by the constructors of the engine's often-sought classes (see
  // ComponentKind), so looking one up on an object needs no dynamic_cast.
  uint32_t kinds() const { return kinds_; }

 protected:
  void addKind(uint32_t bits) { kinds_ |= bits; }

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
  friend struct ComponentHooks;
  void goLive();
  void goDead();
  // Runs one hook; an exception from it is logged with the object's name and this type,
  // and the caller goes on as if the hook had returned.
  void callHook(void (Component::*hook)(), const char* hookName);
  void callPauseHook(bool paused);
  template <typename F>
  void guarded(const char* hookName, F&& fn);

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // active in hierarchy, enabled, and its enable hook has run
  bool startQueued_ = false;
  bool destroyed_ = false;
  // The per-frame hooks this component's class overrides (all of them when it was made
  // without its type at hand), and its place on each of those lists.
  uint32_t kinds_ = 0;
  uint8_t frameHooks_ = kAllFrameHooks;
  std::array<uint32_t, kFrameHookCount> hookSlots_{};
};

// A class with a kind bit specialises this next to its own declaration, and sets
// the bit in its constructor: a component then is a T exactly when the bit is set.
template <typename T>
struct ComponentKind {
  static constexpr uint32_t bit = 0;
};
// The bits in use, one per class.
enum ComponentKindBit : uint32_t {
  kKindCanvas = 1u << 0,
  kKindGraphic = 1u << 1,
  kKindRectMask = 1u << 2,
  kKindCanvasGroup = 1u << 3,
  kKindCanvasRenderer = 1u << 4,
};

// Which per-frame hooks a component class overrides, worked out from the class at
// compile time: a hook counts as overridden when the name found from T is not
// Component's own (an override that T's access rules hide counts as one too).
struct ComponentHooks {
  template <typename T>
  static constexpr uint8_t of() {
    static_assert(std::is_base_of_v<Component, T>);
    uint8_t bits = 0;
    if constexpr (overrides<T, FrameHook::Update>()) bits |= frameHookBit(FrameHook::Update);
    if constexpr (overrides<T, FrameHook::LateUpdate>()) bits |= frameHookBit(FrameHook::LateUpdate);
    if constexpr (overrides<T, FrameHook::FixedUpdate>()) bits |= frameHookBit(FrameHook::FixedUpdate);
    if constexpr (overrides<T, FrameHook::ApplicationPause>()) bits |= frameHookBit(FrameHook::ApplicationPause);
    return bits;
  }
  // Gives a component made as a T the hooks of T.
  template <typename T>
  static void mark(Component& c) {
    c.frameHooks_ = of<T>();
  }

 private:
  template <typename T, FrameHook H>
  static constexpr bool overrides() {
    if constexpr (H == FrameHook::Update) {
      if constexpr (requires { &T::update; })
        return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
      else
        return true;
    } else if constexpr (H == FrameHook::LateUpdate) {
      if constexpr (requires { &T::lateUpdate; })
        return !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
      else
        return true;
    } else if constexpr (H == FrameHook::FixedUpdate) {
      if constexpr (requires { &T::fixedUpdate; })
        return !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
      else
        return true;
    } else {
      if constexpr (requires { &T::onApplicationPause; })
        return !std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>;
      else
        return true;
    }
  }
};

}  // namespace engine
