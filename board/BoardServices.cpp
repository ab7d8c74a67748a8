#include "board/BoardServices.h"

#include "board/RoundRecords.h"
#include "engine/core/Log.h"
#include "framework/data/NSEntityFactory.h"

#ifdef BOARD_HAVE_APP
#include "app/GameManager.h"

int BoardServices::gameRound() { return GameManager::current()->gameRound; }
void BoardServices::setGameRound(int round) { GameManager::current()->gameRound = round; }
std::shared_ptr<ClassicRoundBig> BoardServices::getClassicRoundBigByRound(int round) {
  return GameManager::current()->getClassicRoundBigByRound(round);
}
void BoardServices::playSoundEffect(const std::string& name) { GameManager::current()->playSoundEffect(name); }
void BoardServices::playBackgroudMusic(const std::string& name, float volume) {
  GameManager::current()->playBackgroudMusic(name, volume);
}
engine::Component* BoardServices::showBoard(const std::string& typeName) {
  return GameManager::current()->showBoard(typeName);
}

#else
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"

namespace {
int g_gameRound = 1;

// Two channels on one hidden object of the current scene: effects, then music.
engine::AudioSource* channel(int index) {
  engine::SceneObject* holder = engine::SceneObject::find("_BoardAudio");
  if (!holder) {
    holder = engine::SceneObject::create("_BoardAudio");
    holder->addComponent<engine::AudioSource>();
    holder->addComponent<engine::AudioSource>();
  }
  auto sources = holder->getComponents<engine::AudioSource>();
  return static_cast<size_t>(index) < sources.size() ? sources[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

int BoardServices::gameRound() { return g_gameRound; }
void BoardServices::setGameRound(int round) { g_gameRound = round; }
std::shared_ptr<ClassicRoundBig> BoardServices::getClassicRoundBigByRound(int round) {
  for (auto& chapter : NSEntityFactory::createBySource<ClassicRoundBig>())
    if (chapter->holds(round)) return chapter;
  return nullptr;
}
void BoardServices::playSoundEffect(const std::string& name) {
  auto clip = engine::Resources::shared().loadAudioClip(name);
  if (!clip) return;
  if (auto* s = channel(0)) s->playOneShot(clip, 1.f);
}
void BoardServices::playBackgroudMusic(const std::string& name, float volume) {
  auto clip = engine::Resources::shared().loadAudioClip(name);
  if (!clip) return;
  if (auto* s = channel(1)) {
    s->setClip(clip);
    s->setLoop(true);
    s->setVolume(volume);
    s->play();
  }
}
engine::Component* BoardServices::showBoard(const std::string& typeName) {
  engine::Log::info("BoardServices::showBoard: {} is opened by the shell's canvas, which is not in this build", typeName);
  return nullptr;
}
#endif
