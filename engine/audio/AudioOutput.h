#pragma once
// Where audio sources send their sound. Headless there is none and sources
// only keep time (a test may listen through AudioLog); the window backend
// installs one that really plays.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // `voice` names one source's channel; a new play on it replaces what it played.
  virtual void play(int voice, const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  // A sound that overlaps whatever the voice plays.
  virtual void playOneShot(int voice, const AudioClip& clip, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;

  // The installed output (null headless). The caller keeps ownership.
  static AudioOutput* current();
  static void install(AudioOutput* output);
};

// One sound a source played, as a listener hears it.
struct AudioPlay {
  std::string source;  // the source's scene object name
  std::string clip;    // the clip's resource path
  float volume = 1.f;
  bool loop = false;
  bool oneShot = false;
};

// A hook for tests that observe sounds: while it listens it keeps every sound
// played, in order; while nobody listens (the game) sources keep nothing.
class AudioLog {
 public:
  // Keeps what is played from now on.
  static void listen();
  // Keeps nothing more, and forgets what was kept.
  static void stopListening();
  static bool listening();
  static std::vector<AudioPlay>& plays();
  // Forgets what was kept and listens from now on.
  static void clear();
  // Clip paths in the order they were played.
  static std::vector<std::string> clips();
  // Called by sources for each sound.
  static void heard(const std::string& source, const std::string& clip, float volume, bool loop, bool oneShot);
};

}  // namespace engine
