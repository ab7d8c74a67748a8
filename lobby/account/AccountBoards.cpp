/*
 * Small helpers that pass sounds, closing and messages on to the shared services.
 */
#include "lobby/account/AccountBoards.h"

#include "app/GameManager.h"
#include "engine/ui/InputField.h"
#include "framework/ui/NSUIExtend.h"

namespace AccountBoards {

void tap() { RoundScreens::tapSound(); }

void close(engine::Component* board) {
  tap();
  // Destroys the board at once, so the caller must not use its members afterwards.
  NSUIExtend::CCClose(&board->transform());
}

std::string text(const engine::InputField* field) { return field ? field->text() : std::string(); }

void toast(const std::string& message) {
  if (GameManager::IsAlive()) GameManager::current()->showToast(message);
}

}  // namespace AccountBoards
