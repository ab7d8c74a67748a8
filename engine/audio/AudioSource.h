#pragma once
// A sound channel on a scene object: one clip played with a volume, pitch and
// loop flag, plus one-shot sounds that overlap it. A source is playing from
// play() until stop() or, without loop, until the clip's length has passed
// (in real time, as sound does not follow the game's time scale); a paused
// source keeps its place. A disabled source stops and refuses to play.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Setting a clip stops what played.
  void setClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void setVolume(float v);
  float pitch() const { return pitch_; }
  void setPitch(float p) { pitch_ = p; }
  bool loop() const { return loop_; }
  void setLoop(bool l) { loop_ = l; }
  bool mute() const { return mute_; }
  void setMute(bool m);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool p) { playOnAwake_ = p; }

  // Restarts the clip from its beginning; nothing without a clip or while disabled.
  void play();
  void stop();
  void pause();
  // Continues a paused clip.
  void unPause();
  void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const { return position_; }

 protected:
  void onEnable() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  int voice() const;
  float effectiveVolume() const { return mute_ ? 0.f : volume_; }

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.f, pitch_ = 1.f;
  bool loop_ = false, mute_ = false, playOnAwake_ = false;
  bool playing_ = false, paused_ = false;
  float position_ = 0.f;
  mutable int voice_ = -1;
  bool firstEnableDone_ = false;
};

}  // namespace engine
