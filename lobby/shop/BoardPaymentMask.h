#pragma once
// The wait mask of a recharge purchase: it covers the screen with a spinner and,
// on beats of 1.5 s of frame time, asks the game server how the purchase's
// transaction stands, until the application's end flag (isPaymentOver) is set by
// a settlement, a failure, a native result or the give-up after 100 polls; the
// first frame that sees the flag clears it and takes the mask away.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Image;
}  // namespace engine

class BoardPaymentMask : public engine::Component {
 public:
  static constexpr float PollSeconds = 1.5f;
  static constexpr int MostPolls = 100;

  std::function<void()> OnPaySuccess, OnPayFail;
  // Seconds since the last beat, polls started, the most polls, the spinner, a poll in flight.
  float waitTime = 0.f;
  int GetPaymentTransStateCount = 0;
  int overTime = MostPolls;
  engine::Handle<engine::Image> animationImage_;
  bool isExe = false;

  void getTransStateFromServer();
  // One poll: skipped while one is in flight and until this purchase's transaction id
  // has arrived (neither sent nor counted).
  engine::Task getTransStateFromOurServer();

 protected:
  void awake() override { overTime = MostPolls; }
  void start() override;
  void update() override;
};
