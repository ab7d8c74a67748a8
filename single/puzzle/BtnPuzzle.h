#pragma once
// The puzzle lobby's button to the puzzle chapter map. It takes the button of
// its own scene object on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

class BtnPuzzle : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  void closeClick();

  // The template the puzzle lobby scene places its own pieces from.
  static constexpr const char* kLobbyTemplate = "Scenes/PuzzleCommunity";

 protected:
  void start() override;
};
