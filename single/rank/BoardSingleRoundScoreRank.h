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

namespace engine {
class Button;
class Text;
}  // namespace engine

class GetSingleRoundPlayersWrapper;
class NSAsyncNetEntity;
class NSRecycledList;
class RoundPlayer;
struct RankListMember;

class BoardSingleRoundScoreRankItem : public BoardRankListItem {};

class BoardSingleRoundScoreRank : public engine::Component {
 public:
  static constexpr const char* NotRankedText = "玩家未上榜";

  engine::Handle<engine::Button> classicButton_, blackButton_, survivalButton_, arcadeButton_;
  engine::Handle<engine::SceneObject> classicButtonOpen_, survivalButtonOpen_, arcadeButtonOpen_;
  engine::Handle<engine::Button> closeButton_, gamecenterButton_, submitButton_;
  engine::Handle<engine::SceneObject> context_;
  engine::Handle<engine::Text> noRankDataText_;
  // Builds and reuses the rows of `context_` (set by the layout).
  engine::Handle<NSRecycledList> rows_;

  // The rank list row and request of this board: "game.rankHandler.getSingleRoundPlayers" with
  // `roundType`, rows of score and round, the own row by `playerId`.
  static const RankListMember& member();

  void LoadData(SingleRoundType type) { doClick(type); }
  // The tab switch: the kind's mark, the list emptied and asked for again.
  void doClick(SingleRoundType type);
  void classicButtonClick() { doClick(SingleRoundType::Classic); }
  void survivalButtonClick() { doClick(SingleRoundType::Survival); }
  void arcadeButtonClick() { doClick(SingleRoundType::Arcade); }
  void closeClick();
  // Sends nothing: the button stops reacting.
  void submitButtonClick();
  void gamecenterButtonClick() {}
  static int getHighScore(SingleRoundType) { return -1; }
  // The load task of one tap.
  engine::Task onLoadData(SingleRoundType type);
  void bindButtons();

  // The own entry was found by the last load that filled the list.
  bool ownRowFound() const { return found_; }
  // Entries listed.
  int rowCount() const;
  // The row showing the `index`-th entry (from 0), or null while that entry is out of view.
  BoardSingleRoundScoreRankItem* row(int index) const;
  // The request of the last tap.
  const std::shared_ptr<GetSingleRoundPlayersWrapper>& request() const { return request_; }

 private:
  struct Listed {
    std::shared_ptr<NSAsyncNetEntity> entry;
    bool own = false;
  };
  void showReply(GetSingleRoundPlayersWrapper& reply);
  void fillRow(engine::Component& row, int at) const;
  // Empties the list.
  void clearRows();
  std::vector<Listed> listed_;
  bool bound_ = false;
  bool found_ = false;
  // Counts the taps; a load fills the list only while it is the last one's.
  int loadSerial_ = 0;
  std::shared_ptr<GetSingleRoundPlayersWrapper> request_;
};
