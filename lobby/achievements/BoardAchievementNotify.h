#pragma once
// The notice that an achievement has just been reached: a panel slides in
// from above, the lock over the achievement's icon fades and the icon turns
// white, the panel stays a while, slides out again and the notice goes. It
// takes no input.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class Achievements;

class BoardAchievementNotify : public engine::Component {
 public:
  engine::Handle<engine::Image> iconImg_, lockImg_;
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Text> nameTxt_;
  std::shared_ptr<Achievements> achievements_;

  static constexpr float InSeconds = 1.f;
  static constexpr float UnlockSeconds = 0.7f;
  static constexpr float HoldSeconds = 3.f;
  static constexpr float OutSeconds = 1.f;
  static constexpr float OutY = 400.f;

  void LoadData(std::shared_ptr<Achievements> row);
  void unLock();

 protected:
  void start() override;
};
