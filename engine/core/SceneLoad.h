#pragma once
// Numbered scenes, each built by a registered builder, and the state of a
// background scene load whose activation can be held back until released.
#include <functional>
#include <map>
#include <string>

namespace engine {

class SceneRegistry {
 public:
  using Builder = std::function<void()>;
  struct Entry {
    std::string name;
    Builder build;
  };
  static SceneRegistry& shared();
  // Registers (or replaces) the builder of scene `number`. The builder creates
  // the scene's objects; they become roots of the new scene.
  void add(int number, std::string name, Builder build);
  const Entry* find(int number) const;
  void clear() { scenes_.clear(); }

 private:
  std::map<int, Entry> scenes_;
};

class SceneLoad {
 public:
  explicit SceneLoad(int scene) : scene_(scene) {}
  int scene() const { return scene_; }
  // 0..0.9 while loading; 0.9 while ready and held; 1 once activated.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowActivation() const { return allowActivation_; }
  void setAllowActivation(bool allow) { allowActivation_ = allow; }

 private:
  friend class Engine;
  int scene_;
  float progress_ = 0.f;
  bool done_ = false;
  bool allowActivation_ = true;
  int framesLeft_ = 0;
};

}  // namespace engine
