#pragma once
// The round label of the HUD: "奖励关" for the whole of a memory bonus round,
// else "第{0}关" with the round it shows (1 until the first fixed step finds the
// round in play), rewritten on the fixed step at which the round differs. Each
// write sets the application's default font.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

class SingleGameLevelText : public engine::Component {
 public:
  engine::Handle<engine::Text> gameLevelLabel;
  int round_ = 1;

  // The label of a round row: the memory text when `memory`, else the numbered one of `round`.
  static std::string textFor(bool memory, int round);

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void write(const std::string& text);
  bool memoryShown_ = false;
};
