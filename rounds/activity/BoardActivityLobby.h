#pragma once
// What the activity lobby boards share: the backdrop that closes the board
// and forgets it as the board the lobby reopens, the rule board with the
// activity's rule row, the activity's rank list, a shop button without an
// action, and the open-time task, which sends the activity's pending results
// and then asks for its state, one run at a time.
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class BoardActivityLobby : public NSMaskBehaviour {
 public:
  engine::Handle<engine::Button> blackButton_, ruleButton_, rankButton_, shopButton_;
  engine::Handle<engine::Image> bgImg;
  // The open-time task is under way.
  bool isExeCheck = false;

  virtual void closeClick();
  void ruleClick();
  void rankClick();
  virtual void shopClick() {}
  engine::Task loadServerDatas();

  // Binds the shared buttons and then the board's own (once; the layout calls it).
  void bindButtons();
  // The runs of the open-time task that got past its guard.
  int loadRuns() const { return loadRuns_; }

 protected:
  void start() override;
  // The activity's `RuleMemo` row and rank list board.
  virtual int ruleId() const = 0;
  virtual const char* rankBoard() const = 0;
  // The open-time task's two steps; the guard is held around both.
  virtual engine::Task sendPendingResults() = 0;
  virtual engine::Task loadActivityState() = 0;
  virtual void bindOwnButtons() {}

 private:
  bool bound_ = false;
  int loadRuns_ = 0;
};
