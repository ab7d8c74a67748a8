#pragma once
// The panel of the lobby scenes: the lobby's name and the logged-in player's
// name, coins, diamonds and energy.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

class LobbyPanel : public engine::Component {
 public:
  engine::Handle<engine::Text> playerText_;

  // "name  金币 m  钻石 d  体力 e"; empty before the player has entered the game.
  static std::string playerLine();

 protected:
  void update() override;
};
