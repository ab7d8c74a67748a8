/*
 * Tracks the playback of sources in its own state and forwards it to whichever audio output is
 * installed. Each call changes the source's flags and position first and then tells the output, if
 * there is one, so timing works the same with no output at all. An output knows a source by its
 * voice number, drawn from one counter shared by the sources. The play calls also report to a log
 * that records only while someone listens.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"

namespace engine {

namespace {
AudioOutput* installed = nullptr;
int nextVoice = 0;
}  // namespace

AudioOutput* AudioOutput::current() { return installed; }
void AudioOutput::install(AudioOutput* output) { installed = output; }

namespace {
bool listeningNow = false;
}  // namespace

void AudioLog::listen() { listeningNow = true; }

void AudioLog::stopListening() {
  listeningNow = false;
  plays().clear();
}

bool AudioLog::listening() { return listeningNow; }

std::vector<AudioPlay>& AudioLog::plays() {
  static std::vector<AudioPlay> list;
  return list;
}

// Unlike stopListening(), this empties the list and leaves recording switched on.
void AudioLog::clear() {
  plays().clear();
  listeningNow = true;
}

void AudioLog::heard(const std::string& source, const std::string& clip, float volume, bool loop, bool oneShot) {
  if (listeningNow) plays().push_back({source, clip, volume, loop, oneShot});
}

std::vector<std::string> AudioLog::clips() {
  std::vector<std::string> out;
  for (auto& p : plays()) out.push_back(p.clip);
  return out;
}

int AudioSource::voice() const {
  // The number is taken at first use and then kept, so a source that never reaches an output uses
  // none up.
  if (voice_ < 0) voice_ = nextVoice++;
  return voice_;
}

void AudioSource::onEnable() {
  // Only the first enable can start the clip by itself; disabling and enabling again stays silent.
  if (!firstEnableDone_ && playOnAwake_) play();
  firstEnableDone_ = true;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  // Stops before the swap, so that the voice is released and the position returns to 0 while the
  // old clip is still set.
  if (playing_) stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  if (auto* out = AudioOutput::current(); out && playing_) out->setVolume(voice(), effectiveVolume());
}

void AudioSource::setMute(bool m) {
  mute_ = m;
  if (auto* out = AudioOutput::current(); out && playing_) out->setVolume(voice(), effectiveVolume());
}

void AudioSource::play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  playing_ = true;
  paused_ = false;
  position_ = 0.f;
  // The log gets the set volume, while the output gets the effective one, which is 0 when muted.
  AudioLog::heard(object().name(), clip_->path, volume_, loop_, false);
  if (auto* out = AudioOutput::current()) out->play(voice(), *clip_, effectiveVolume(), pitch_, loop_);
}

void AudioSource::stop() {
  bool was = playing_;
  playing_ = false;
  paused_ = false;
  position_ = 0.f;
  // A source that was not playing sends no stop to the output.
  if (was)
    if (auto* out = AudioOutput::current()) out->stop(voice());
}

void AudioSource::pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (auto* out = AudioOutput::current()) out->pause(voice());
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  if (auto* out = AudioOutput::current()) out->resume(voice());
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  AudioLog::heard(object().name(), clip->path, volume_ * volumeScale, false, true);
  if (auto* out = AudioOutput::current()) out->playOneShot(voice(), *clip, effectiveVolume() * volumeScale);
}

bool AudioSource::isPlaying() const { return playing_ && !paused_; }

void AudioSource::update() {
  if (!playing_ || paused_ || !clip_) return;
  // A negative pitch counts as 0, so the position never runs backwards.
  position_ += Engine::current().unscaledDeltaTime() * std::max(0.f, pitch_);
  float length = clip_->length;
  if (position_ < length) return;
  // Subtracting whole lengths keeps the overshoot: a 2 second clip at 4.5 goes on at 0.5. A length
  // of 0 must not get here, as the loop would never end.
  if (loop_ && length > 0.f) {
    while (position_ >= length) position_ -= length;
    return;
  }
  // The clip has run out (a clip of unknown length counts as over after one frame).
  playing_ = false;
  position_ = 0.f;
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace engine
