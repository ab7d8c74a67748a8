#pragma once
// Plays audio sources through SDL_mixer: each source's voice gets a mixer
// channel; clips are loaded from their files (or, read from a bundle, from
// the bytes they carry) once and kept. Pitch is not
// applied (the mixer has no pitch control); the game only uses pitch 1.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioOutput {
 public:
  // False when no audio device could be opened (the game then runs silent).
  bool open();
  void close();
  ~SdlAudio() override;

  void play(int voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void playOneShot(int voice, const AudioClip& clip, float volume) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;

 private:
  Mix_Chunk* chunk(const AudioClip& clip);
  int channelOf(int voice) const;

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  // Clips read from a bundle, by their byte buffer; a buffer that went and whose address
  // came back for another clip loads anew (the old chunk is freed on close: it may be playing).
  struct MemoryChunk {
    std::weak_ptr<const std::vector<uint8_t>> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<const void*, MemoryChunk> memoryChunks_;
  std::vector<Mix_Chunk*> retiredChunks_;
  std::map<int, int> channelOfVoice_;
  std::map<int, int> voiceOnChannel_;
};

}  // namespace engine
