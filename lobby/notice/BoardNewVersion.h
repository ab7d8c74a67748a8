#pragma once
// The new-version information board, opened from the lobby's new-version
// button: when it starts it fetches "NewVersionInfo.txt" of the channel from
// the configuration host (not enciphered, in the table text layout) and
// shows the first row's memo in the chosen language. Its one button asks the
// native layer for the download page and closes the board.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardNewVersion : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_;
  engine::Handle<engine::Text> text_;

  // Time-out of the fetch; tests shorten it.
  static inline float timeOutSeconds = 10.f;

  void bindButtons();
  void closeClick();
  engine::Task loadNewVersionInfo();
  // "http://" + serverHost + "/" + channelType + "/NewVersionInfo.txt?t=" + ticks.
  static std::string newVersionInfoAddress();
  // True once the fetch task has ended, whatever its outcome.
  bool loaded() const { return loaded_; }

 protected:
  void start() override;

 private:
  bool bound_ = false;
  bool loaded_ = false;
};
