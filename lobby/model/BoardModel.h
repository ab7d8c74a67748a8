#pragma once
// The mode choice: moves the player to the adventure, single-player or puzzle
// lobby and keeps the choice as "DefaultCommunity", so that the next login
// opens the same lobby.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

class BoardModel : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_;
  engine::Handle<engine::Button> blackButton_;
  engine::Handle<engine::Button> adventureModelButton_;
  engine::Handle<engine::Button> singleModelButton_;
  engine::Handle<engine::Button> puzzleModelButton_;

  void adventureModelClick();
  void puzzleModelClick();
  void singleModelClick();
  void closeClick();

  // Binds the buttons to the handlers (once; the template calls it).
  void bindButtons();

 private:
  // Stores the lobby's scene number, then loads that lobby; the scene change removes the board.
  void choose(int scene);
  bool bound_ = false;
};
