/*
 * Passes requests for sound, local data, canvas, font and language on to the application object.
 * Methods that use that object look it up through live() at each call, so they hold no pointer
 * that could go stale. Without it, commands do nothing and queries return null, an empty string or
 * a default.
 */
#include "app/GameManagerServices.h"

#include "app/GameManager.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/ui/NSUICanvas.h"

namespace {
// The live application object without creating one: services asked for while
// the application shuts down answer as if nothing were there.
GameManager* live() { return GameManager::IsAlive() ? GameManager::current() : nullptr; }
}  // namespace

GameManagerServices& GameManagerServices::shared() {
  // Built on the first call and kept until the program ends.
  static GameManagerServices s;
  return s;
}

NSUICanvas* GameManagerServices::ui() const {
  auto* gm = live();
  return gm ? gm->ui.get() : nullptr;
}

void GameManagerServices::setUi(NSUICanvas* canvas) {
  if (auto* gm = live()) gm->ui = canvas;
}

bool GameManagerServices::isAlive() const { return GameManager::IsAlive(); }

void GameManagerServices::playSoundEffect(const std::string& name) {
  if (auto* gm = live()) gm->playSoundEffect(name);
}

void GameManagerServices::playBackgroudMusic(const std::string& name, float volume) {
  if (auto* gm = live()) gm->playBackgroudMusic(name, volume);
}

engine::AudioSource* GameManagerServices::backgroudMusic() {
  auto* gm = live();
  return gm ? gm->backgroudMusic.get() : nullptr;
}

std::string GameManagerServices::getLocalData(const std::string& key) {
  auto* gm = live();
  return gm ? gm->getLocalData(key) : std::string();
}

void GameManagerServices::saveLocalData(const std::string& key, const std::string& value) {
  if (auto* gm = live()) gm->saveLocalData(key, value);
}

std::shared_ptr<engine::Font> GameManagerServices::defaultFont() {
  auto* gm = live();
  return gm ? gm->defaultFont : nullptr;
}

int GameManagerServices::useSystemLanguage() const {
  auto* gm = live();
  // Chinese is the language reported when there is no application object to ask.
  return gm ? gm->useSystemLanguage : LanguageChinese;
}

// Needs no application object, so it also answers during shutdown.
std::string GameManagerServices::statusCodeText(int code) const { return NSStatusCode::messageByCode(code); }
