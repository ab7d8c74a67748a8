#pragma once
// The round chooser of a puzzle chapter: one entry per row of the chapter's
// round table ("Data/Tables/Single/" + roundPath), each passed (with the
// stars of the player's record), next to play, or locked. An open entry
// starts its round in the single-player game scene; a locked one does
// nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PuzzleRoundBig;
class RoundData;
class SingleRound;

class BoardSinglePuzzleBigRoundChooseRoundItem : public engine::Component {
 public:
  enum class State { Locked, Next, Passed };

  engine::Handle<engine::Image> unLockImg_, lockImg_;
  engine::Handle<engine::Text> roundTxt_;
  engine::Handle<engine::Button> enterGameButton_;
  engine::Handle<engine::Image> star1_, star2_, star3_;
  std::shared_ptr<SingleRound> puzzleRound_;
  std::shared_ptr<RoundData> roundData;

  // Shows the round's number, its state and, for a passed round with a record, its stars.
  void LoadData(std::shared_ptr<SingleRound> row);
  // Starts the round (an open entry only).
  void enterGameClick();
  State state() const { return state_; }
  // The entry state of round `n` for a player who has passed `puzzleRound` rounds (none without
  // player data).
  static State stateFor(int n, bool hasPlayer, int puzzleRound);
  void bindButtons();

 private:
  State state_ = State::Locked;
  bool bound_ = false;
};

class BoardSinglePuzzleBigRoundChoose : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_;
  std::shared_ptr<PuzzleRoundBig> puzzleRoundBig_;

  // Entries per line of the list, and the spacing of the grid.
  static constexpr int Columns = 5;
  static constexpr float CellWidth = 110.f;
  static constexpr float CellHeight = 130.f;

  // Lists the chapter's rounds; a chapter whose table cannot be read lists none (logged).
  void LoadData(std::shared_ptr<PuzzleRoundBig> chapter);
  void closeClick();
  int entryCount() const;
  BoardSinglePuzzleBigRoundChooseRoundItem* entry(int index) const;
  void bindButtons();

 private:
  bool bound_ = false;
};
