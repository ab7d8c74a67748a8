/*
 * Connects the enter button to GameManager's login and polls isLogining every frame to switch the
 * state line, so the login needs no callback into this panel.
 */
#include "app/scenes/LogonPanel.h"

#include "app/GameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(LogonPanel);

void LogonPanel::start() {
  GameManager::current()->playBackgroudMusic("Audio/seawave", 1.f);
  if (auto* b = enterButton_.get()) b->onClick.addListener([this] { enterClick(); });
}

void LogonPanel::enterClick() {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/tap_button");
  gm->loginToServer();
}

void LogonPanel::update() {
  // Button and text are checked separately, so either works without the other.
  auto* t = stateText_.get();
  if (!t) return;
  const bool running = GameManager::current()->isLogining;
  const std::string line = running ? "正在登录…" : "点击进入游戏";
  if (t->text() != line) t->setText(line);
}
