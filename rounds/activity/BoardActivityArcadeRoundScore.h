#pragma once
// The score board after an arcade round: the round's score, the new-best
// mark against the best kept on the device, the score kept as a pending
// result and sent, and OK once the sending has ended, back to the lobby
// scene (which reopens the arcade lobby board).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardActivityArcadeRoundScore : public engine::Component {
 public:
  // The local data key of the best arcade score (decimal text; empty when there is none).
  static constexpr const char* BestKey = "ActivityArcadeRankScore";

  engine::Handle<engine::Button> okButton_, rankButton_;
  engine::Handle<engine::Text> scoreTxt_, newScoreTxt_;

  void okClick();
  void rankClick();
  void bindButtons();

  // The stored best as a number: empty for an empty text and for a text that is no number (logged).
  // Read as a float, as scores are, so a best written by scoreText reads back as the same score, and
  // a best kept in exponent form ("1e+05") reads as its number.
  static std::optional<float> storedBest(const std::string& text);
  // A new best: no best yet, or a higher score (an equal one is none).
  static bool isNewBest(const std::string& stored, float score);
  // The score as the shortest decimal text without an exponent that reads back as the same float
  // ("1500", "12.5", "100000").
  static std::string scoreText(float score);
  // The upload task has ended.
  bool uploaded() const { return uploaded_; }

 protected:
  void start() override;

 private:
  engine::Task showScore();
  bool bound_ = false;
  bool uploaded_ = false;
};
