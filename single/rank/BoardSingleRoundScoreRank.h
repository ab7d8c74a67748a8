#pragma once
// The server's rank list of single-player runs, one kind at a time under three
// tabs: a rank list board whose list is emptied and asked for again on every
// tab, one row per player in the order sent, the player's own row blinking in
// place (there is no fixed own row), or "玩家未上榜". Only the load of the
// last tap fills the list: a reply for a tab that was left is dropped. Row
// objects are built only for the entries in view and reused as it scrolls.
#include <memory>
#include <vector>

#include "app/records/RecordEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "rounds/rank/BoardRankList.h"
#include "single/rank/SingleRankTabsBoard.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class GetSingleRoundPlayersWrapper;
class NSAsyncNetEntity;
class RoundPlayer;
struct RankListMember;

class BoardSingleRoundScoreRankItem : public BoardRankListItem {};

class BoardSingleRoundScoreRank : public SingleRankTabsBoard {
 public:
  static constexpr const char* NotRankedText = "玩家未上榜";

  engine::Handle<engine::Text> noRankDataText_;

  // The rank list row and request of this board: "game.rankHandler.getSingleRoundPlayers" with
  // `roundType`, rows of score and round, the own row by `playerId`.
  static const RankListMember& member();

  // The tab switch: the kind's mark, the list emptied and asked for again.
  void doClick(SingleRoundType type) override;
  static int getHighScore(SingleRoundType) { return -1; }
  // The load task of one tap.
  engine::Task onLoadData(SingleRoundType type);

  // The own entry was found by the last load that filled the list.
  bool ownRowFound() const { return found_; }
  // Entries listed.
  int rowCount() const { return static_cast<int>(listed_.size()); }
  // The row showing the `index`-th entry (from 0), or null while that entry is out of view.
  BoardSingleRoundScoreRankItem* row(int index) const { return rowAs<BoardSingleRoundScoreRankItem>(index); }
  // The request of the last tap.
  const std::shared_ptr<GetSingleRoundPlayersWrapper>& request() const { return request_; }

 protected:
  const char* rowType() const override { return "BoardSingleRoundScoreRankItem"; }
  void fillRow(engine::Component& row, int at) const override;

 private:
  struct Listed {
    std::shared_ptr<NSAsyncNetEntity> entry;
    bool own = false;
  };
  void showReply(GetSingleRoundPlayersWrapper& reply);
  // Empties the list.
  void clearRows();
  std::vector<Listed> listed_;
  bool found_ = false;
  // Counts the taps; a load fills the list only while it is the last one's.
  int loadSerial_ = 0;
  std::shared_ptr<GetSingleRoundPlayersWrapper> request_;
};
