#pragma once
// The score board at the end of a challenge run: the run's score and the
// round it ended in, the new-best mark against the kind's kept results, the
// result kept as a pending result and sent, and OK once the sending has
// ended, back to the lobby scene (which reopens the challenge lobby board).
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "rounds/activity/ActivityScoreBoard.h"

namespace engine {
class Text;
}  // namespace engine

class SingleCapMatchData;

class BoardActivityChallengeRoundScore : public ActivityScoreBoard {
 public:
  engine::Handle<engine::Text> roundTxt_;

  void rankClick() override;
  // The run's score is a new best of its kind (asked before the result is kept).
  bool isMaxInRank() const;

 protected:
  void start() override;

 private:
  // The run's round record: the single-player controller's, or null outside its scene.
  static std::shared_ptr<SingleCapMatchData> runRecord();
  engine::Task showScore();
};
