// Small services of the application object: energy refreshed when the
// application comes back, the unread-mail check behind the mail button's red
// point, the consumable items chosen before a round, and cap display colours.
#include <array>
#include <cstdint>
#include <utility>

#include "app/energy/ConsumeItemSlot.h"
#include "app/GameManager.h"
#include "app/net/MailRoutes.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/Log.h"
#include "framework/data/NSEntityFactory.h"

namespace {
// The consumable rows of the table, in table order (the shared cached records).
std::vector<std::shared_ptr<ConsumeItem>> consumeItems() {
  // A read failure is logged and becomes an empty list, so the loops below simply do nothing.
  try {
    return NSEntityFactory::createBySource<ConsumeItem>();
  } catch (const std::exception& e) {
    engine::Log::error("GameManager: the consumable items could not be read: {}", e.what());
    return {};
  }
}

bool soldForMoney(const ConsumeItem& row) { return row.shopType == ShopType::Money; }
}  // namespace

// Acts only on the return to the foreground, when paused is false.
void GameManager::onApplicationPause(bool paused) {
  if (!paused) checkEnergy();
}

// No request is sent from the Logon and UpgradeApp scenes.
void GameManager::checkEnergy() {
  const NSSceneType scene = CurrentSceneLevel();
  if (scene == NSSceneType::Logon || scene == NSSceneType::UpgradeApp) return;
  startTask(getEnergy());
}

// The reply is copied to memory only when it carries no server error, so a failed request leaves
// the known energy as it was.
engine::Task GameManager::getEnergy() {
  auto record = std::make_shared<GetEnergyWrapper>();
  co_await sendAndWait(record);
  if (!record->hasServerError()) record->syncToMemory();
}

void GameManager::checkMailData() { startTask(loadMailData()); }

// A server error keeps the red point as it was, and an empty mailbox clears it. One new mail is
// enough to set it, so the search stops there.
engine::Task GameManager::loadMailData() {
  auto record = std::make_shared<MailWrapper>();
  co_await sendAndWait(record);
  if (record->hasServerError()) co_return;
  if (record->mails.empty()) {
    redPointMail = false;
    co_return;
  }
  for (const auto& mail : record->mails) {
    if (mail && mail->state == MailState::New) {
      redPointMail = true;
      break;
    }
  }
}

// The rows are shared cached records, so clearing the flag here also clears it for
// getConsumeItemUse.
void GameManager::resetConsumeItemIsUse() {
  for (const auto& row : consumeItems())
    if (row) row->isUse = false;
}

// Fills the slots in table order with the rows sold for money. Other rows use up no slot: if the
// first and third rows qualify, they go to slots 0 and 1. Rows beyond the last slot are left
// untouched.
void GameManager::setBoardMoneyConsumeItemCount(const std::vector<ConsumeItemSlot*>& items) {
  size_t slot = 0;
  for (const auto& row : consumeItems()) {
    if (slot >= items.size()) break;
    if (!row || !soldForMoney(*row)) continue;
    // The row is shared and may hold an earlier count, so it drops to 0 unless the player owns
    // some.
    row->count = 0;
    if (playerData) {
      auto owned = playerData->serverItems.find(PlayerData::itemKey(row->id()));
      if (owned != playerData->serverItems.end() && owned->second && owned->second->itemNumber > 0)
        row->count = owned->second->itemNumber;
    }
    // A null slot still uses up its row, which keeps later rows at their positions.
    if (ConsumeItemSlot* s = items[slot++]) s->LoadData(row);
  }
}

// Collects the chosen rows and clears each choice as it goes, so a second call without new choices
// returns an empty list. The player record gets the rows and the returned list their ids, in the
// same order.
std::vector<int> GameManager::getConsumeItemUse() {
  if (playerData) playerData->useItemList.clear();
  getConsumeItemUseList.clear();
  for (const auto& row : consumeItems()) {
    if (!row || !soldForMoney(*row) || !row->isUse) continue;
    if (playerData) playerData->useItemList.push_back(row);
    getConsumeItemUseList.push_back(row->id());
    row->isUse = false;
  }
  return getConsumeItemUseList;
}

// Looks the code up in a small fixed table; an unlisted code is logged and shown as red, so the
// caller still gets a colour.
engine::Color GameManager::rgbColorByCapColor(int capColor) {
  struct Entry {
    int color;
    uint8_t r, g, b;
  };
  static constexpr std::array<Entry, 21> table{{
      {100, 255, 0, 0},   {101, 85, 255, 0},  {102, 0, 84, 255},  {103, 255, 235, 4},  {104, 255, 132, 0},
      {105, 228, 0, 255}, {106, 0, 228, 255}, {107, 68, 152, 28}, {108, 219, 0, 142},  {109, 217, 159, 0},
      {110, 8, 141, 209}, {111, 58, 33, 150}, {112, 134, 81, 81}, {113, 112, 79, 130}, {114, 130, 4, 4},
      {115, 0, 31, 126},  {116, 136, 8, 209}, {117, 213, 59, 6},  {118, 13, 220, 142}, {200, 0, 0, 0},
      {205, 71, 69, 114},
  }};
  for (const Entry& e : table)
    if (e.color == capColor) return engine::Color::bytes(e.r, e.g, e.b);
  engine::Log::error("Cap -> ERROR: rgbColorByCapColor: Unkonw capcolor");
  return engine::Color::red();
}
