#pragma once
// The start board of an adventure round: title, goal, best score and the
// booster toggles; new game spends energy on the server, hands the round to
// the board game and loads its scene through the energy flight. It slides in
// when opened and out when closed.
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
class ConsumeItem;
class StartAdventureRoundWrapper;

class BoardRoundNewOrOld : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, continueButton_, newGameButton_, rankButton_;
  engine::Handle<engine::Image> energyImg_;
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Text> roundTxt_, roundInfoTxt_, scoreTxt_;
  engine::Handle<engine::SceneObject> rankInfo;
  std::shared_ptr<ClassicRound> classicRound_;
  std::vector<engine::Handle<BoardMoneyConsumeItem>> items;
  bool isExe = false;
  bool isClose = false;

  // Energy a start needs more than.
  static constexpr int MinEnergy = 4;

  void loadData(std::shared_ptr<ClassicRound> round);
  void newGameClick();
  void continueClick();
  void rankClick();
  void closeClick();

  // The goal text: every "%d" of the memo replaced by the round's first goal parameter.
  static std::string goalText(const std::string& memo, const std::string& reachParameter1);
  // Binds the buttons (once; the layout calls it).
  void bindButtons();
  // The last start request (kept for its reply).
  const std::shared_ptr<StartAdventureRoundWrapper>& startRequest() const { return startRequest_; }

 protected:
  void start() override;

 private:
  engine::Task startRound();
  bool bound_ = false;
  std::shared_ptr<StartAdventureRoundWrapper> startRequest_;
};
