#pragma once
// The target cells by round type: one TargetItem per goal kind of given-piece
// rounds, the ClassicTargetItem of rounds that count removed caps, and the five
// cells of item and coin rounds that count broken items or collected coins.
#include <string>

#include "board/targets/TargetCell.h"

class TargetItem : public TargetCell {
 public:
  engine::Handle<engine::Image> paintImg_;
  int capType_ = 0;
  engine::Handle<engine::Button> capButton_;
  engine::Handle<engine::Button> infoButton_;

  void LoadData(int capType);
  void infoClick();
  std::optional<int> currentValue() const override;
  // The help board of a goal kind, empty for kinds without one.
  static std::string helpBoardOf(int capType);
};

class ClassicTargetItem : public GoalTargetCell {
 protected:
  int reached() const override;
};

// The cells of item and coin rounds: a goal of broken items or collected coins, and a help board.
class ItemTargetCell : public GoalTargetCell {
 public:
  engine::Handle<engine::Button> capButton_;
  engine::Handle<engine::Button> infoButton_;

  void infoClick();
  virtual const char* helpBoard() const = 0;

 protected:
  int reached() const override;
};

class CollectCoinTargetItem : public ItemTargetCell {
 public:
  const char* helpBoard() const override { return "BoardHelpCollectCoin"; }
};
class IceTargetItem : public ItemTargetCell {
 public:
  const char* helpBoard() const override { return "BoardHelpIce"; }
};
class LockTargetItem : public ItemTargetCell {
 public:
  const char* helpBoard() const override { return "BoardHelpLock"; }
};
class LockCapTargetItem : public ItemTargetCell {
 public:
  const char* helpBoard() const override { return "BoardHelpLockCap"; }
};
class LockLayer3TargetItem : public ItemTargetCell {
 public:
  const char* helpBoard() const override { return "BoardHelpLockLayer3"; }
};
