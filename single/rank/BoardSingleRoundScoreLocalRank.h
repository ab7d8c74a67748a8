#pragma once
// The local top-10 lists of the single-player runs, one kind at a time under
// three tabs: one row per kept run in the order kept (the oldest first),
// numbered from 1, each with the current player's name, border and badge. The
// global button leads to the server's list of the kind.
#include <memory>
#include <vector>

#include "app/records/RecordEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class NSRecycledList;
class SingleRoundRankData;

class BoardSingleRoundScoreLocalRankItem : public engine::Component {
 public:
  // Shown while the local data holds no player name.
  static constexpr const char* DefaultName = "NickName";
  static constexpr int BlinkCount = 20;
  static constexpr float BlinkSeconds = 10.f;

  engine::Handle<engine::Text> indexTxt_, playerNameTxt_, scoreTxt_, roundTxt_;
  engine::Handle<engine::Image> borderImg_, badgeImg_;
  std::shared_ptr<SingleRoundRankData> singleRoundRankData_;

  void LoadData(std::shared_ptr<SingleRoundRankData> entry, int index);
  // Every widget of the row blinks 20 times in 10 s.
  void startAnimator();
};

class BoardSingleRoundScoreLocalRank : public engine::Component {
 public:
  engine::Handle<engine::Button> classicButton_, blackButton_, survivalButton_, arcadeButton_;
  engine::Handle<engine::SceneObject> classicButtonOpen_, survivalButtonOpen_, arcadeButtonOpen_;
  engine::Handle<engine::Button> closeButton_, gamecenterButton_, globalButton_, submitButton_;
  engine::Handle<engine::SceneObject> context_;
  // Builds and reuses the rows of `context_` (set by the layout).
  engine::Handle<NSRecycledList> rows_;
  SingleRoundType singleRoundType_ = SingleRoundType::Undefined;

  void LoadData(SingleRoundType type) { doClick(type); }
  // The tab switch: the kind's mark, and the rows of its list.
  void doClick(SingleRoundType type);
  void classicButtonClick() { doClick(SingleRoundType::Classic); }
  void survivalButtonClick() { doClick(SingleRoundType::Survival); }
  void arcadeButtonClick() { doClick(SingleRoundType::Arcade); }
  // Opens the server's list of the board's kind (Classic while none is chosen).
  void globalButtonClick();
  // Sends nothing: the button stops reacting.
  void submitButtonClick();
  void gamecenterButtonClick() {}
  void closeClick();
  void bindButtons();

  // Runs listed.
  int rowCount() const;
  // The row showing the `index`-th run (from 0), or null while it is out of view.
  BoardSingleRoundScoreLocalRankItem* row(int index) const;

 private:
  void fillRow(engine::Component& row, int at) const;
  std::vector<std::shared_ptr<SingleRoundRankData>> listed_;
  bool bound_ = false;
};
