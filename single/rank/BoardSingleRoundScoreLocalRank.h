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
#include "single/rank/SingleRankTabsBoard.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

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

class BoardSingleRoundScoreLocalRank : public SingleRankTabsBoard {
 public:
  engine::Handle<engine::Button> globalButton_;
  SingleRoundType singleRoundType_ = SingleRoundType::Undefined;

  void doClick(SingleRoundType type) override;
  // Opens the server's list of the board's kind (Classic while none is chosen).
  void globalButtonClick();

  // Runs listed.
  int rowCount() const { return static_cast<int>(listed_.size()); }
  // The row showing the `index`-th run (from 0), or null while it is out of view.
  BoardSingleRoundScoreLocalRankItem* row(int index) const { return rowAs<BoardSingleRoundScoreLocalRankItem>(index); }

 protected:
  void bindMore() override;
  const char* rowType() const override { return "BoardSingleRoundScoreLocalRankItem"; }
  void fillRow(engine::Component& row, int at) const override;

 private:
  std::vector<std::shared_ptr<SingleRoundRankData>> listed_;
};
