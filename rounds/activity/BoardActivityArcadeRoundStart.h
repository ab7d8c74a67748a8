#pragma once
// The start board of an arcade round: the goal and the booster toggles; new
// game spends one arcade play (and the armed boosters) on the server, hands
// the round to the board game and flies a play token into its scene. It
// slides in when opened and out when closed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BoardMoneyConsumeItem;
class ClassicRound;
class StartActivityArcadeRoundWrapper;

class BoardActivityArcadeRoundStart : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, newGameButton_;
  engine::Handle<engine::Image> energyImg_;
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Text> roundTxt_, roundInfoTxt_;
  std::shared_ptr<ClassicRound> classicRound_;
  std::vector<engine::Handle<BoardMoneyConsumeItem>> items;
  bool isExe = false;
  bool isClose = false;

  void loadData(std::shared_ptr<ClassicRound> round);
  void newGameClick();
  void closeClick();
  void bindButtons();
  const std::shared_ptr<StartActivityArcadeRoundWrapper>& startRequest() const { return startRequest_; }

 protected:
  void start() override;

 private:
  engine::Task startRound();
  bool bound_ = false;
  std::shared_ptr<StartActivityArcadeRoundWrapper> startRequest_;
};
