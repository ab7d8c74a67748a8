/*
 * Plays clips on SDL_mixer channels and tracks which voice owns which channel. chunk() turns a
 * clip into a mixer chunk on first use and hands out the same one until close(). play() and stop()
 * keep two maps, voice to channel and channel to voice; a voice still owns its channel only while
 * both agree, because the mixer gives a finished channel to the next sound. Before open() succeeds
 * chunk() returns null, so the play calls do nothing.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Assets.h"

namespace engine {

bool SdlAudio::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning("SdlAudio::open: no audio ({}); the game runs silent", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::warning("SdlAudio::open: no audio device ({}); the game runs silent", Mix_GetError());
    // Undone here because close() does nothing while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // With all 32 channels busy Mix_PlayChannel returns -1 and the new sound is dropped.
  Mix_AllocateChannels(32);
  open_ = true;
  return true;
}

void SdlAudio::close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [file, c] : chunks_) Mix_FreeChunk(c);
  chunks_.clear();
  for (auto& [bytes, m] : memoryChunks_)
    if (m.chunk) Mix_FreeChunk(m.chunk);
  memoryChunks_.clear();
  for (Mix_Chunk* c : retiredChunks_)
    if (c) Mix_FreeChunk(c);
  retiredChunks_.clear();
  channelOfVoice_.clear();
  voiceOnChannel_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

SdlAudio::~SdlAudio() { close(); }

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
  if (!open_) return nullptr;
  if (clip.file.empty() && clip.encoded && !clip.encoded->empty()) {
    MemoryChunk& m = memoryChunks_[clip.encoded.get()];
    // A match means the same living buffer, not a new one at its old address. A failed load is
    // kept as null too, so it is neither retried nor logged again.
    if (m.bytes.lock() == clip.encoded) return m.chunk;
    if (m.chunk) retiredChunks_.push_back(m.chunk);
    m.bytes = clip.encoded;
    m.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(clip.encoded->data(), static_cast<int>(clip.encoded->size())), 1);
    if (!m.chunk) Log::warning("SdlAudio: cannot load {} from memory: {}", clip.path, Mix_GetError());
    return m.chunk;
  }
  if (clip.file.empty()) return nullptr;
  auto it = chunks_.find(clip.file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(clip.file.c_str());
  if (!c) Log::warning("SdlAudio: cannot load {}: {}", clip.path, Mix_GetError());
  chunks_[clip.file] = c;
  return c;
}

int SdlAudio::channelOf(int voice) const {
  auto it = channelOfVoice_.find(voice);
  if (it == channelOfVoice_.end()) return -1;
  // If voice 7 ended on channel 3 and voice 9 got that channel, 7 still maps to 3 but 3 maps to 9,
  // so 7 gets -1.
  auto owner = voiceOnChannel_.find(it->second);
  return owner != voiceOnChannel_.end() && owner->second == voice ? it->second : -1;
}

// 0.5 gives 64 of the mixer's 128.
static int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

void SdlAudio::play(int voice, const AudioClip& clip, float volume, float, bool loop) {
  stop(voice);
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0) return;
  Mix_Volume(ch, mixVolume(volume));
  channelOfVoice_[voice] = ch;
  voiceOnChannel_[ch] = voice;
}

void SdlAudio::playOneShot(int, const AudioClip& clip, float volume) {
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, 0);
  if (ch < 0) return;
  Mix_Volume(ch, mixVolume(volume));
  // The sound has no voice; without this the channel's former owner could still stop it or change
  // its volume.
  voiceOnChannel_.erase(ch);
}

void SdlAudio::stop(int voice) {
  int ch = channelOf(voice);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    voiceOnChannel_.erase(ch);
  }
  channelOfVoice_.erase(voice);
}

void SdlAudio::pause(int voice) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudio::resume(int voice) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudio::setVolume(int voice, float volume) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

}  // namespace engine
