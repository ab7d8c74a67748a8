#pragma once
// The rank list boards: one board class for every member of the table in
// RankListMembers.h. On its first frame the board asks the server for its
// list, shows one row per entry in the order received, and blinks the player's
// own row and copies it into the fixed own row at the foot; without an own
// entry it says "玩家未上榜". The list builds row objects only for the entries
// in view and reuses them as it scrolls, so a list at the reply bound opens at
// once. The load belongs to the board: closing it ends the load, and a late
// reply changes nothing.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ServerEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "rounds/start/BoardWithId.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class NSAsyncNetEntity;
class NSRecycledList;
class SyncToMemoryObject;
struct RankListMember;

// One row of a rank list: rank number, name, the member's value columns, border and badge.
class BoardRankListItem : public engine::Component {
 public:
  engine::Handle<engine::Text> indexTxt_, playerNameTxt_;
  engine::Handle<engine::Text> scoreTxt_, starsTxt_, roundTxt_, starTxt_;
  engine::Handle<engine::Image> borderImg_, badgeImg_;
  std::shared_ptr<NSAsyncNetEntity> roundPlayer_;
  // The member whose columns the row shows (set by its layout).
  const RankListMember* member = nullptr;

  void LoadData(std::shared_ptr<NSAsyncNetEntity> entry, int index);
  // Every widget of the row blinks 20 times over 10 seconds.
  void startAnimator();
  // Ends a blink and shows every widget (a reused row that now shows another entry).
  void stopAnimator();
  // The value widget of a column name ("scoreTxt_", ...), or null.
  engine::Text* column(const std::string& widget) const;

  static constexpr int BlinkCount = 20;
  static constexpr float BlinkSeconds = 10.f;

 private:
  // The row's widgets, each once.
  std::vector<engine::Component*> widgets() const;
  bool blinking_ = false;
};

class BoardRankList : public engine::Component, public BoardWithId {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::Text> notConnectTxt_;
  engine::Handle<engine::SceneObject> context_;
  engine::Handle<BoardRankListItem> myRankItem_;
  // Builds and reuses the rows of `context_` (set by the layout).
  engine::Handle<NSRecycledList> rows_;
  engine::Handle<engine::Text> noRankDataText_;
  engine::Handle<engine::Text> titleText_;
  int roundId_ = 0;
  SingleRoundType singleRoundType_ = SingleRoundType::Undefined;
  // The member this board is (set by its layout).
  const RankListMember* member = nullptr;

  static constexpr const char* NotRankedText = "玩家未上榜";
  // Height of one list row.
  static constexpr float RowHeight = 76.f;

  // The round of the round and star lists.
  void LoadData(int roundId) override;
  // The challenge kind and its title.
  void loadData(SingleRoundType kind);
  void closeClick();
  // The load task (started on the first frame).
  engine::Task onLoadData();
  // Shows a reply: its rows in order, the own row, or the not-ranked text (also for a failed
  // request or a reply without the list).
  void showReply(SyncToMemoryObject& reply);

  // The own entry was found in the last load.
  bool ownRowFound() const { return ownRow_; }
  // Entries listed by the last load.
  int rowCount() const;
  // The row showing the `index`-th entry (from 0), or null while that entry is out of view.
  BoardRankListItem* row(int index) const;
  // The last request sent (kept for its reply).
  const std::shared_ptr<SyncToMemoryObject>& request() const { return request_; }

  // The challenge list's title of a kind; empty for a kind without one.
  static std::string challengeTitle(SingleRoundType kind);
  // Whether an entry is the player's own under the member's test.
  static bool isOwnEntry(const RankListMember& member, const NSAsyncNetEntity& entry, int playerId);

  // Binds the buttons and the list's rows (once; the layout calls it).
  void bindButtons();

 protected:
  void start() override;

 private:
  struct Listed {
    std::shared_ptr<NSAsyncNetEntity> entry;
    int index = 0;  // the rank shown, the entry's place in the reply from 1
    bool own = false;
  };
  void fillRow(engine::Component& row, int at) const;
  std::vector<Listed> listed_;
  bool bound_ = false;
  bool ownRow_ = false;
  std::shared_ptr<SyncToMemoryObject> request_;
};

// The members of the round screens, each a board type of its own name.
class BoardRoundRank : public BoardRankList {};
class BoardRoundStarRank : public BoardRankList {};
class BoardActivityArcadeRoundRank : public BoardRankList {};
class BoardActivityChallengeRoundRank : public BoardRankList {};
class BoardActivityMemoryRoundRank : public BoardRankList {};

class BoardRoundRankItem : public BoardRankListItem {};
class BoardRoundStarRankItem : public BoardRankListItem {};
class BoardActivityArcadeRoundRankItem : public BoardRankListItem {};
class BoardActivityChallengeRoundRankItem : public BoardRankListItem {};
class BoardActivityMemoryRoundRankItem : public BoardRankListItem {};
