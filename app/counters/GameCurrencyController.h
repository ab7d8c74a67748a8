#pragma once
// Base of the heads-up counters that show one of the player's totals. Each
// counter compares the player record with the value it shows once per frame
// and animates the difference (there is no change notice); a tap opens the
// board where that total is raised.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

class PlayerData;

class GameCurrencyController : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::Image> icon_;
  engine::Handle<engine::Button> btn_;
  // The value shown; -1 until the counter was first enabled.
  int cacheValue_ = -1;
  int tipDataId = 1;
  bool startReady_ = false;

  // The player's value this counter shows (0 while there is no player record).
  virtual int realValue() const { return 0; }
  virtual void onStartReady();
  // One counting step toward realValue(), waiting for the icon's pulse to end.
  virtual void updateValue(float deltaTime);
  virtual void applayText();
  // What a tap opens.
  virtual engine::Task onSyncClick();
  void click();

  // The pulse of the icon: up to 1.3 in 0.25 s, back to 1 in 0.1 s.
  void pulse();

 protected:
  void onEnable() override;
  void start() override;
  void update() override;
  // The counting step (the money step unless a counter has its own).
  virtual int countingStep() const;
  // The application's player record, or null.
  static PlayerData* player();

 private:
  bool bound_ = false;
};
