#pragma once
// The result board of a memory activity round, opened by the goal banner
// (passed) or the game-over banner (failed). After a pass it sends the
// pending memory results; return, shown once that has ended (at once after a
// failure), leads back to the lobby scene, which reopens the memory map.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardActivityRoundOver : public engine::Component {
 public:
  static constexpr const char* SucceedText = "通关成功";
  static constexpr const char* FailedText = "通关失败";

  engine::Handle<engine::Button> returnButton_;
  engine::Handle<engine::Text> text_;
  bool isSucceed = false;
  bool isExeCheck = false;

  void Succeed();
  void Failed();
  engine::Task submitToServer();
  void closeClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
