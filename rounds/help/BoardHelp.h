#pragma once
// The paged help of the board games: one page at a time, the next button
// turns the page and closes the board after the last one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

class BoardHelp : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Button> nextButton_;
  std::vector<engine::Handle<engine::SceneObject>> helps_;
  int index = 0;

  // Shows page `index` and hides every other page.
  void showHelp(int index);
  void nextClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
