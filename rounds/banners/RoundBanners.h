#pragma once
// The three short banners the board game opens when a round ends. Each plays
// its sound on its first frame and, 2 s later (an action on the board), closes
// itself and opens the result board in the form that fits the banner and the
// round in play; the goal and game-over banners then stop the music.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class BoardRoundBanner : public engine::Component {
 public:
  static constexpr float FollowUpDelay = 2.f;
  // The follow-up has run (the banner is closed).
  bool followedUp() const { return followedUp_; }

 protected:
  void start() override;
  virtual const char* sound() const = 0;
  // The banner's own animation, started on its first frame.
  virtual void animate() {}
  // What opens once the banner has closed: decided while the banner is still open.
  virtual std::function<void()> followUp() const = 0;
  virtual bool stopsMusic() const = 0;

 private:
  void finish();
  bool followedUp_ = false;
};

// The goal reached: the banner image pops in, everything fades out; then the success form.
class BoardRoundGoal : public BoardRoundBanner {
 public:
  static constexpr const char* Sound = "Audio/goalround";
  engine::Handle<engine::SceneObject> roundBG_;

 protected:
  const char* sound() const override { return Sound; }
  void animate() override;
  std::function<void()> followUp() const override;
  bool stopsMusic() const override { return true; }
};

// The steps ran out and no more were taken: the failure form.
class BoardRoundGameOver : public BoardRoundBanner {
 public:
  static constexpr const char* Sound = "Audio/no_move";

 protected:
  const char* sound() const override { return Sound; }
  std::function<void()> followUp() const override;
  bool stopsMusic() const override { return true; }
};

// No move was left and the player quit: the no-move form; the music plays on.
class BoardRoundNoMove : public BoardRoundBanner {
 public:
  static constexpr const char* Sound = "Audio/no_move";

 protected:
  const char* sound() const override { return Sound; }
  std::function<void()> followUp() const override;
  bool stopsMusic() const override { return false; }
};
