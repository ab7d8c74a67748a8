#pragma once
// One row of the achievement board: the achievement's name and text, its
// state as the server last sent it (locked with its progress, reached with the
// claim button, or collected with the done mark), and its reward icons. The
// claim takes the reward on the server under the busy mask and flies it.
#include <memory>
#include <vector>

#include "app/net/ServerEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class Achievements;
class BoardAchievementItemRewardAccessory;
class BoardMaskUseItem;

class BoardAchievementItem : public engine::Component {
 public:
  engine::Handle<engine::Image> iconImg_, lockImg_, okImg_;
  engine::Handle<engine::Text> nameTxt_, memoTxt_, progressTxt_;
  engine::Handle<engine::Button> buyItemButton_;
  engine::Handle<engine::Text> btnTxt_;
  engine::Handle<engine::SceneObject> context_;
  std::shared_ptr<Achievements> achievements_;
  std::vector<engine::Handle<BoardAchievementItemRewardAccessory>> accessoryList;
  bool useItemDoing = false;

  static constexpr float Height = 120.f;
  static constexpr float Width = 600.f;
  static constexpr const char* ProgressFormat = "({0}/{1})";

  // The state the row shows for the server's record of the achievement: its `completed`, NotPass
  // with progress 0 when the server has none.
  struct Shown {
    RoundState state = RoundState::NotPass;
    int progress = 0;
  };
  static Shown shownState(int achieveId);

  void LoadData(std::shared_ptr<Achievements> row);
  void buyItemClick();
  engine::Task getRewardToServer();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  void showState(Shown shown);
  engine::Handle<BoardMaskUseItem> mask_;
  bool bound_ = false;
};
