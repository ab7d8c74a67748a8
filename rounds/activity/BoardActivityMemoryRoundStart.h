#pragma once
// The start board of a memory round, opened from the map's new round: its
// number and goal; new game spends one memory play on the server, hands the
// round to the board game and flies a play token into its scene, or offers
// more plays when none is left. It slides in when opened and out when closed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ClassicRound;
class StartActivityMemoryRoundWrapper;

class BoardActivityMemoryRoundStart : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, newGameButton_;
  engine::Handle<engine::Image> energyImg_;
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Text> roundTxt_, roundInfoTxt_;
  std::shared_ptr<ClassicRound> classicRound_;
  bool isExe = false;
  bool isClose = false;

  void loadData(std::shared_ptr<ClassicRound> round);
  void newGameClick();
  void closeClick();
  void bindButtons();
  const std::shared_ptr<StartActivityMemoryRoundWrapper>& startRequest() const { return startRequest_; }

 protected:
  void start() override;

 private:
  engine::Task startRound();
  bool bound_ = false;
  std::shared_ptr<StartActivityMemoryRoundWrapper> startRequest_;
};
