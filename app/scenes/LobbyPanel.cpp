/*
 * Rebuilds the player's summary line every frame and writes it to the text widget only when it
 * differs, so changes to playerData show up without a notification.
 */
#include "app/scenes/LobbyPanel.h"

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"

ENGINE_REGISTER_COMPONENT(LobbyPanel);

namespace {

// A value still at NSObj::default_value shows as a dash instead of as that number.
std::string count(int v) { return v == NSObj::default_value ? "-" : std::to_string(v); }

}  // namespace

std::string LobbyPanel::playerLine() {
  auto p = GameManager::current()->playerData;
  if (!p) return {};
  auto word = [](const char* text) { return "  " + NSLocalize::localizeForCode(text) + " "; };
  return p->name + word("金币") + count(p->money) + word("钻石") + count(p->diamond) + word("体力") + count(p->energy);
}

void LobbyPanel::update() {
  auto* t = playerText_.get();
  if (!t) return;
  const std::string line = playerLine();
  if (t->text() != line) t->setText(line);
}
