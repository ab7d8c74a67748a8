/*
 * Chooses which services the UI talks to and implements the default ones. NSAppServices::current
 * is evaluated on each call, so a change made by setCurrent takes effect at the next lookup. The
 * default services keep canvas, sound object and local values in one static State, and create the
 * sound object on first use. Sound and music requests are recorded before anything can fail, so
 * the records also hold names that were never played.
 */
#include "framework/ui/NSAppServices.h"

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUICanvas.h"

namespace {
// Not owned: whoever installs services must set this back to null before destroying them.
NSAppServices* installed = nullptr;
// The number of effects that can sound at once; a twelfth is dropped without a log entry while all
// eleven play.
constexpr int kEffectChannels = 11;
}  // namespace

NSAppServices& NSAppServices::current() { return installed ? *installed : NSDefaultAppServices::shared(); }

void NSAppServices::setCurrent(NSAppServices* services) { installed = services; }

struct NSDefaultAppServices::State {
  engine::Handle<NSUICanvas> ui;
  engine::Handle<engine::SceneObject> channels;
  std::map<std::string, std::string> local;
};

NSDefaultAppServices& NSDefaultAppServices::shared() {
  static NSDefaultAppServices s;
  return s;
}

NSDefaultAppServices::State& NSDefaultAppServices::state() const {
  // One state for the whole process, whichever instance asks; the records, alive and language
  // belong to the instance.
  static State s;
  return s;
}

NSUICanvas* NSDefaultAppServices::ui() const { return state().ui.get(); }
void NSDefaultAppServices::setUi(NSUICanvas* canvas) { state().ui = canvas; }

namespace {
// The hidden object of the channels: the music source first, then the effect sources.
engine::SceneObject* channelObject(engine::Handle<engine::SceneObject>& slot) {
  // An empty handle means the object was not built yet or is gone, and a new one is made.
  if (slot) return slot.get();
  if (!engine::Engine::exists()) return nullptr;
  engine::SceneObject* o = engine::SceneObject::create("_NSAppServices");
  // Lets music continue across a scene change.
  o->markSurvivesLoad();
  auto* musicSource = o->addComponent<engine::AudioSource>();
  musicSource->setLoop(true);
  for (int i = 0; i < kEffectChannels; ++i) o->addComponent<engine::AudioSource>();
  slot = o;
  return o;
}
}  // namespace

void NSDefaultAppServices::playSoundEffect(const std::string& soundEffectName) {
  soundEffects.push_back(soundEffectName);
  engine::SceneObject* o = channelObject(state().channels);
  if (!o) return;
  auto sources = o->getComponents<engine::AudioSource>();
  // Starts at 1 because source 0 is the music channel. The first idle source takes the sound.
  for (size_t i = 1; i < sources.size(); ++i) {
    if (sources[i]->isPlaying()) continue;
    auto clip = NSGameManager::loadAsset<engine::AudioClip>(soundEffectName);
    if (!clip) {
      engine::Log::warning("NSDefaultAppServices::playSoundEffect: no sound \"{}\"", soundEffectName);
      return;
    }
    sources[i]->setClip(clip);
    // Sources are reused, so pitch and volume are set afresh for each sound.
    sources[i]->setPitch(1.f);
    sources[i]->setVolume(1.f);
    sources[i]->play();
    return;
  }
}

void NSDefaultAppServices::playBackgroudMusic(const std::string& musicName, float volume) {
  music.push_back(musicName);
  engine::AudioSource* source = backgroudMusic();
  if (!source) return;
  auto clip = NSGameManager::loadAsset<engine::AudioClip>(musicName);
  if (!clip) {
    engine::Log::warning("NSDefaultAppServices::playBackgroudMusic: no music \"{}\"", musicName);
    return;
  }
  source->setClip(clip);
  source->setPitch(1.f);
  source->setVolume(volume);
  source->setLoop(true);
  source->play();
}

engine::AudioSource* NSDefaultAppServices::backgroudMusic() {
  engine::SceneObject* o = channelObject(state().channels);
  // Relies on the music source having been added first, as getComponent returns the first match.
  return o ? o->getComponent<engine::AudioSource>() : nullptr;
}

std::string NSDefaultAppServices::getLocalData(const std::string& key) {
  // Looking up with find keeps a read of an unknown key from inserting an empty entry.
  auto it = state().local.find(key);
  return it == state().local.end() ? std::string() : it->second;
}

void NSDefaultAppServices::saveLocalData(const std::string& key, const std::string& value) {
  state().local[key] = value;
}

std::shared_ptr<engine::Font> NSDefaultAppServices::defaultFont() { return engine::Resources::shared().defaultFont(); }

std::string NSDefaultAppServices::statusCodeText(int) const { return {}; }

// Services installed with setCurrent stay installed; only the default ones return to their initial
// values.
void NSDefaultAppServices::reset() {
  state().ui.reset();
  state().channels.reset();
  state().local.clear();
  soundEffects.clear();
  music.clear();
  alive = true;
  language = LanguageChinese;
}
