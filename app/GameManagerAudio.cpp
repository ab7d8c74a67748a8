// GameManager: the music channel and the eleven sound-effect channels.
#include "app/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"

// Adds twelve sources to the application's own scene object, one for music and eleven for effects.
// The other methods test a handle before using its source. Each call adds twelve more and repoints
// the handles, so this belongs in set-up, once.
void GameManager::addAudioSources() {
  engine::SceneObject& root = object();
  engine::Handle<engine::AudioSource>* slots[] = {&backgroudMusic,     &soundEffect,        &soundEffectBackup1,
                                                  &soundEffectBackup2, &soundEffectBackup3, &soundEffectBackup4,
                                                  &soundEffectBackup5, &soundEffectBackup6, &soundEffectBackup7,
                                                  &soundEffectBackup8, &soundEffectBackup9, &soundEffectBackup10};
  for (auto* slot : slots) *slot = root.addComponent<engine::AudioSource>();
}

// Music comes first, then the effect channels in search order. An unset handle gives a null entry,
// so callers must test each one.
std::vector<engine::AudioSource*> GameManager::audioSources() const {
  std::vector<engine::AudioSource*> all{backgroudMusic.get()};
  for (auto* s : effectSources()) all.push_back(s);
  return all;
}

// This order is also the order in which playSoundEffect looks for a free channel. A new channel
// has to be listed here as well as in addAudioSources, or it is neither played nor switched by the
// settings.
std::vector<engine::AudioSource*> GameManager::effectSources() const {
  return {soundEffect.get(),        soundEffectBackup1.get(), soundEffectBackup2.get(), soundEffectBackup3.get(),
          soundEffectBackup4.get(), soundEffectBackup5.get(), soundEffectBackup6.get(), soundEffectBackup7.get(),
          soundEffectBackup8.get(), soundEffectBackup9.get(), soundEffectBackup10.get()};
}

void GameManager::playSoundEffect(const std::string& soundEffectName) {
  // Effects never wait for a channel and never cut one short: with all busy the sound is dropped.
  for (auto* source : effectSources()) {
    if (source && !source->isPlaying()) {
      playSoundEffectByAudioSource(source, soundEffectName);
      return;
    }
  }
}

void GameManager::playSoundEffectByAudioSource(engine::AudioSource* source, const std::string& soundEffectName) {
  if (!source) return;
  source->setClip(loadAsset<engine::AudioClip>(soundEffectName));
  source->setPitch(1.f);
  source->setVolume(1.f);
  // The enabled flag carries the player's sound setting, written by refreshLocalSettingData. With
  // effects off, the clip is loaded but not started.
  if (source->enabled()) source->play();
}

void GameManager::playBackgroudMusic(const std::string& backgroundMusicName, float volume) {
  auto* music = backgroudMusic.get();
  if (!music) return;
  music->setClip(loadAsset<engine::AudioClip>(backgroundMusicName));
  music->setPitch(1.f);
  music->setVolume(volume);
  music->setLoop(true);
  if (music->enabled()) music->play();
}

void GameManager::stopBackgroudMusic() {
  if (auto* music = backgroudMusic.get()) music->stop();
}

void GameManager::pauseBackgroudMusic() {
  if (auto* music = backgroudMusic.get()) music->pause();
}

void GameManager::resumeBackgroudMusic() {
  auto* music = backgroudMusic.get();
  if (!music) return;
  // A paused track goes on from where it stopped; one that was stopped or not yet started has no
  // such place and needs play().
  if (music->isPaused())
    music->unPause();
  else
    music->play();
}

void GameManager::pauseMusic(engine::AudioSource* source) {
  if (source && source->isPlaying()) source->pause();
}

void GameManager::goonMusic(engine::AudioSource* source) {
  // A source that is already playing is left alone, so its clip does not start over.
  if (source && !source->isPlaying()) source->play();
}

// Turns the on/off settings into the enabled flags that the play methods test. Run it after
// localSettingsData changes; without settings the flags stay as they are.
void GameManager::refreshLocalSettingData() {
  if (!localSettingsData) return;
  if (auto* music = backgroudMusic.get()) music->setEnabled(localSettingsData->music == SoundState::On);
  const bool effectsOn = localSettingsData->soundEffect == SoundState::On;
  for (auto* source : effectSources())
    if (source) source->setEnabled(effectsOn);
}
