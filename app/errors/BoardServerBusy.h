#pragma once
// The spinner boards of server work: BoardServerBusy shows while a request
// is slow to answer, BoardSaveDataToServer carries a line of text besides the
// spinner, and BoardServerConnect is a plain board with no behaviour of its own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BoardServerBusy : public engine::Component {
 public:
  engine::Handle<engine::Image> animationImage_;

  // The spinner turns by -360 degrees a second, for as long as the board lives.
  static void spin(engine::Image* image);

 protected:
  void start() override { spin(animationImage_.get()); }
};

class BoardSaveDataToServer : public engine::Component {
 public:
  engine::Handle<engine::Image> animationImage_;
  engine::Handle<engine::Text> memoText_;

  void loadData(const std::string& memo);

 protected:
  void start() override { BoardServerBusy::spin(animationImage_.get()); }
};

class BoardServerConnect : public engine::Component {};
