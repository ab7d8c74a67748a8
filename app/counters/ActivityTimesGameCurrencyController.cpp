/*
 * Shows remaining activity plays as a row of lit and unlit images, and offers a buy board on a
 * tap. The arcade counter holds the shared logic; the challenge and memory counters replace the
 * play count, the board name and, for memory, the limit for offering it. The base start leads into
 * onStartReady, which paints the row once, and updateValue repaints it when the count changes. The
 * two text components work apart from this and compare their text with the player record in
 * lateUpdate.
 */
#include "app/counters/ActivityTimesGameCurrencyController.h"

#include <charconv>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(ActivityArcadeTimesGameCurrencyController);
ENGINE_REGISTER_COMPONENT(ActivityChallengeTimesGameCurrencyController);
ENGINE_REGISTER_COMPONENT(ActivityMemoryTimesGameCurrencyController);
ENGINE_REGISTER_COMPONENT(ActivityArcadeTimesText);
ENGINE_REGISTER_COMPONENT(ActivityMemoryTimesText);

namespace {
PlayerData* playerRecord() { return GameManager::IsAlive() ? GameManager::current()->playerData.get() : nullptr; }

// The whole number a text shows; none when it is not one.
bool readWhole(const std::string& s, int& out) {
  // The number must take up the whole text: "3/5" stops at the slash and fails, as do an empty
  // text and one with a leading space.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

void follow(engine::Text* text, int count) {
  if (!text) return;
  int shown = 0;
  // Compares as numbers, so setText is skipped while the count is unchanged. A text that is not a
  // number is replaced, even when the count is 0.
  if (!readWhole(text->text(), shown) || shown != count) text->setText(std::to_string(count));
}
}  // namespace

int ActivityArcadeTimesGameCurrencyController::realValue() const {
  auto* p = player();
  return p ? p->activityArcadeTimes : 0;
}

int ActivityChallengeTimesGameCurrencyController::realValue() const {
  auto* p = player();
  return p ? p->activityChallengeRoundTimes : 0;
}

int ActivityMemoryTimesGameCurrencyController::realValue() const {
  auto* p = player();
  return p ? p->activityMemoryTimes : 0;
}

void ActivityArcadeTimesGameCurrencyController::start() {
  tipDataId = 8;
  GameCurrencyController::start();
}

void ActivityArcadeTimesGameCurrencyController::colourPlays(int plays) {
  // With three images and 2 plays, images 0 and 1 turn white and image 2 black. The signed
  // comparison makes a negative count light none.
  for (size_t i = 0; i < hps_.size(); ++i)
    if (auto* img = hps_[i].get())
      img->setColor(static_cast<int>(i) < plays ? engine::Color::white() : engine::Color::black());
}

void ActivityArcadeTimesGameCurrencyController::onStartReady() {
  GameCurrencyController::onStartReady();
  // Painted here because the base onEnable has already cached the current value, so updateValue
  // would see no change and leave the images unpainted.
  colourPlays(realValue());
}

void ActivityArcadeTimesGameCurrencyController::updateValue(float) {
  if (!startReady_) return;
  const int v = realValue();
  // The row jumps straight to the new count, without the stepping and pulse of the base counter.
  if (v == cacheValue_) return;
  colourPlays(v);
  cacheValue_ = v;
}

engine::Transform* ActivityArcadeTimesGameCurrencyController::getCurrentHP() const {
  int n = realValue();
  if (n < 0) n = 0;
  if (n >= static_cast<int>(hps_.size())) return nullptr;
  // With n plays the lit images are 0 to n-1, so index n is the first unlit one. An empty handle
  // in the list also gives null.
  auto* img = hps_[static_cast<size_t>(n)].get();
  return img ? &img->transform() : nullptr;
}

engine::Task ActivityArcadeTimesGameCurrencyController::onSyncClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  if (offersBuy(realValue())) {
    GameManager::current()->showBoard(buyBoard(), true);
    co_await engine::endOfFrame();
  }
}

void ActivityArcadeTimesText::start() {
  if (!text_) text_ = object().getComponent<engine::Text>();
}
void ActivityArcadeTimesText::lateUpdate() {
  if (auto* p = playerRecord()) follow(text_.get(), p->activityArcadeTimes);
}

void ActivityMemoryTimesText::start() {
  if (!activityMemoryTimesText_) activityMemoryTimesText_ = object().getComponent<engine::Text>();
}
void ActivityMemoryTimesText::lateUpdate() {
  if (auto* p = playerRecord()) follow(activityMemoryTimesText_.get(), p->activityMemoryTimes);
}
