#pragma once
// The star milestone board: the player's stars against the first milestone
// not yet collected (bar and text), the first reward of its group, the collect
// that claims it from the server under the busy mask, the top-stars rank list,
// and the replay list: one round node per played round with two stars or
// fewer, added one per frame.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class BoardMaskUseItem;
class RoundStar;
class UpdateRoundStarDatasWrapper;

class BoardStar : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::Button> collectButton_, cdiamondButton_;
  engine::Handle<engine::Button> rankButton_;
  engine::Handle<engine::SceneObject> context_;
  engine::Handle<engine::Image> progress_;
  engine::Handle<engine::Text> progressTxt_;
  engine::Handle<engine::SceneObject> itemBg_;
  engine::Handle<engine::Image> item_;
  engine::Handle<engine::Text> itemNumberTxt_;
  engine::Handle<engine::SceneObject> itemFX_;
  engine::Handle<engine::SceneObject> diamond_;
  engine::Handle<engine::Text> diamondNumberTxt_;
  engine::Handle<engine::SceneObject> diamondFX_;
  std::shared_ptr<RoundStar> currentRoundStar;
  bool isExe = false;
  bool useItemDoing = false;

  // Scale of a reward picture of item type Cap.
  static constexpr float CapScale = 0.63f;
  // Stars of a round that the replay list offers again.
  static constexpr int ReplayMaxStars = 2;
  // Spacing of the replay list's nodes.
  static constexpr int ReplayColumns = 5;
  static constexpr float ReplayCell = 112.f;

  void refreshRoundStar();
  void collectClick();
  void rankClick();
  void closeClick();
  // Bar fill = min(progress, 1).
  void setValue(float progress);
  // The collect task.
  engine::Task useItemToServer();
  // The replay list task.
  engine::Task loadDatas();
  // Adds the node of a round at a place of the replay list; false (logged) for a round that no
  // chapter or round row holds.
  bool addReplayNode(int round, int place);

  // Whether the current milestone's reward can be collected now.
  bool canCollect() const;
  // The milestone ids are 1..n in table order (the player's milestone states are kept by
  // position from 1 and read by id); logs an error and answers false otherwise.
  static bool checkMilestoneIds(const std::vector<std::shared_ptr<RoundStar>>& rows);
  // The replay list's rounds: played rounds of at most two stars, in first-insertion order.
  static std::vector<int> replayRounds();

  // The last collect request (kept for its reply).
  const std::shared_ptr<UpdateRoundStarDatasWrapper>& collectRequest() const { return collectRequest_; }
  // Binds the buttons (once; the layout calls it).
  void bindButtons();

 protected:
  void start() override;

 private:
  void openMask();
  void closeMask();
  void playRewardFlights();
  bool bound_ = false;
  engine::Handle<BoardMaskUseItem> mask_;
  std::shared_ptr<UpdateRoundStarDatasWrapper> collectRequest_;
};
