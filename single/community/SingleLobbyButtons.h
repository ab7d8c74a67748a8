#pragma once
// The single-player lobby's own pieces: one button per run kind (to the
// continue-or-new board when a run of that kind is saved, else to the
// difficulty board), three rank buttons that only sound, the button of the
// local rank board and the player's single-player score. Each button takes the
// button of its own scene object when it starts.
#include <string>

#include "app/records/RecordEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SingleLobbyButton : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  virtual void closeClick() = 0;

 protected:
  void start() override;
};

// A run-kind button.
class SingleRunButton : public SingleLobbyButton {
 public:
  // Opens the continue-or-new board when a run of `type` is saved in mode Single, else the difficulty board.
  static void doClick(SingleRoundType type);
};

class BtnClassic : public SingleRunButton {
 public:
  void closeClick() override { doClick(SingleRoundType::Classic); }
};
class BtnSurvival : public SingleRunButton {
 public:
  void closeClick() override { doClick(SingleRoundType::Survival); }
};
class BtnArcade : public SingleRunButton {
 public:
  void closeClick() override { doClick(SingleRoundType::Arcade); }
};

// The rank buttons make the tap sound and open nothing.
class SingleRankButton : public SingleLobbyButton {
 public:
  void closeClick() override;
};
class BtnClassicRank : public SingleRankButton {};
class BtnSurvivalRank : public SingleRankButton {};
class BtnArcadeRank : public SingleRankButton {};

// Opens the local rank board on Classic.
class BtnLeaderboardButton : public SingleLobbyButton {
 public:
  static constexpr const char* Board = "BoardSingleRoundScoreLocalRank";
  void closeClick() override;
};

// The player's single-player score, written once when it starts: "10000" while there is none.
class ScoreTxt : public engine::Component {
 public:
  engine::Handle<engine::Text> score;
  static std::string textFor(float singleScore);

 protected:
  void start() override;
};

class SingleLobby {
 public:
  // The template the single-player lobby scene places its run buttons from.
  static constexpr const char* kTemplatePath = "Scenes/SingleCommunity";
};
