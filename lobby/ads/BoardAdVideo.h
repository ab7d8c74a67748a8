#pragma once
// The placeholder video of the development ad SDK: a dark screen that takes
// every tap, the placement's name and a count-down; when the count-down ends it
// reports the video finished and goes. A board destroyed before that (a scene
// change) reports the video failed.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/RewardedVideos.h"

namespace engine {
class Text;
}

class BoardAdVideo : public engine::Component {
 public:
  static constexpr float Seconds = 3.f;

  engine::Handle<engine::Text> placementTxt_, countTxt_;

  // The development SDK's presenter: opens the board on the current canvas (none: finished at once).
  static void present(const std::string& placementId, std::function<void(engine::ShowResult)> done);
  void play(const std::string& placementId, std::function<void(engine::ShowResult)> done);

 protected:
  void update() override;
  void onDestroy() override;

 private:
  void end(engine::ShowResult result);
  std::function<void(engine::ShowResult)> done_;
  float left_ = Seconds;
};
