#pragma once
// The round's title on the HUD, written once when it starts: the timed
// challenge rounds carry one common title, the others their number.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

class GameLevelText : public engine::Component {
 public:
  engine::Handle<engine::Text> gameLevelLabel;

  // The title of round `round` in the chosen language.
  static std::string titleFor(int round);
  // The localised "第{0}关" with `number` in place of {0}.
  static std::string numberedTitle(int number);

 protected:
  void start() override;
};
