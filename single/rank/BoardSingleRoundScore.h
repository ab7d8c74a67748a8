#pragma once
// The score board at the end of a single-player run: the run's score and last
// round, the new-best mark against the local top-10 list of the run's kind,
// the run entered into that list (held at ten), the list stored and its unsent
// runs uploaded; OK shows once the upload has ended and leads to the
// single-player lobby. The rank button opens the local lists on the run's kind.
#include <list>
#include <memory>

#include "app/records/RecordEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/data/NSObj.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PlayerData;
class SingleRoundRankData;

class BoardSingleRoundScore : public engine::Component {
 public:
  using RankList = std::list<std::shared_ptr<SingleRoundRankData>>;
  static constexpr const char* Sound = "Audio/score_board";
  // The most runs a kind's local list holds.
  static constexpr size_t MaxRankEntries = 10;
  static constexpr int BlinkCount = 20;
  static constexpr float BlinkSeconds = 10.f;

  engine::Handle<engine::Button> okButton_, rankButton_;
  engine::Handle<engine::Text> scoreTxt_, newScoreTxt_, roundTxt_;

  // A new best: the player holds no list of the kind, or no entry of it scores above `score`
  // (an equal score counts).
  static bool isMaxInRank(const PlayerData* player, SingleRoundType type, float score);
  // The list entry of a run: rank 1, "abc", not yet sent.
  static std::shared_ptr<SingleRoundRankData> rankEntry(float score, int round, SingleRoundType type,
                                                        NSDateTime scoreTime);
  // Appends the entry to the kind's list (a new list for a first run); above ten entries the
  // lowest goes, the earliest among equals, and the new entry only when it is strictly the lowest.
  // True when the entry stays in the list.
  static bool addToRank(PlayerData& player, SingleRoundType type, std::shared_ptr<SingleRoundRankData> entry);

  void okClick();
  void rankClick();
  void bindButtons();
  // The upload has ended and OK is shown.
  bool uploaded() const { return uploaded_; }

 protected:
  void start() override;

 private:
  engine::Task showScore();
  bool bound_ = false;
  bool uploaded_ = false;
  bool done_ = false;
};
