#pragma once
// The score board after an arcade round: the round's score, the new-best
// mark against the best kept on the device, the score kept as a pending
// result and sent, and OK once the sending has ended, back to the lobby
// scene (which reopens the arcade lobby board).
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "rounds/activity/ActivityScoreBoard.h"

class BoardActivityArcadeRoundScore : public ActivityScoreBoard {
 public:
  // The local data key of the best arcade score (decimal text; empty when there is none).
  static constexpr const char* BestKey = "ActivityArcadeRankScore";

  void rankClick() override;

  // The stored best as a number: empty for an empty text and for a text that is no number (logged).
  // Read as a float, as scores are, so a best written by scoreText reads back as the same score, and
  // a best kept in exponent form ("1e+05") reads as its number.
  static std::optional<float> storedBest(const std::string& text);
  // A new best: no best yet, or a higher score (an equal one is none).
  static bool isNewBest(const std::string& stored, float score);
  // The score as the shortest decimal text without an exponent that reads back as the same float
  // ("1500", "12.5", "100000").
  static std::string scoreText(float score);

 protected:
  void start() override;

 private:
  engine::Task showScore();
};
