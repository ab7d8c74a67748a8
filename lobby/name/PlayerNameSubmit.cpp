/*
 * Supplies the name boards' starting text and carries a name through request, reply and storage.
 */
#include "lobby/name/PlayerNameSubmit.h"

#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerRoutes.h"
#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "framework/ui/NSUIExtend.h"

namespace PlayerNameSubmit {

std::string shownName() {
  if (!GameManager::IsAlive()) return DefaultName;
  std::string stored = GameManager::current()->getLocalData(NameKey);
  return stored.empty() ? std::string(DefaultName) : stored;
}

std::string typed(const engine::InputField* field) { return field ? field->text() : std::string(); }

// The name is taken by value, so the coroutine keeps its own copy across the waits; board and busy
// are not copied and must outlive them.
engine::Task send(engine::Component* board, std::string userName, int isFree, bool& busy) {
  auto record = std::make_shared<UpdatePlayerNameWrapper>();
  record->userName = userName;
  record->isFree = isFree;
  co_await record->sync();
  // The game manager may have gone during the wait, so this check comes before current().
  if (!GameManager::IsAlive()) co_return;
  GameManager* gm = GameManager::current();
  if (record->hasServerError()) {
    busy = false;
    gm->showToast(Taken);
    co_return;
  }
  gm->showToast(Accepted);
  record->syncToMemory();
  // The name is stored before the listeners run, so they can already read the new one.
  gm->saveLocalData(NameKey, userName);
  gm->invokeEventListeners();
  co_await engine::waitSeconds(0.1f);
  NSUIExtend::CCClose(&board->transform());
}

}  // namespace PlayerNameSubmit
