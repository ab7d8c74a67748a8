// CoreGameManager's in-round item bar: one cell per diamond-shop consumable (energy bottles
// aside) with the player's owned count, and the colour board of colour items.
#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/CoreGameManager.h"
#include "board/items/BoardColorSelect.h"
#include "board/items/BoardConsumeItem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUICanvas.h"

namespace {
// Horizontal step from one item cell to the next.
constexpr float kCellSpacing = 68.f;

// Gives 0 when there is no game manager or player data, so the item bar can still be filled.
int ownedCount(const ConsumeItem& row) {
  GameManager* app = GameManager::current();
  return app && app->playerData ? app->playerData->ownedCount(row.id()) : 0;
}
}  // namespace

// Fills the item bar from the item table. Without the bar's content object or the canvas nothing
// is built, and a table that cannot be read leaves the bar as it was.
void CoreGameManager::addItems() {
  engine::SceneObject* content = itemsController ? itemsController->content_.get() : nullptr;
  NSUICanvas* ui = BoardServices::ui();
  if (!content || !ui) return;
  std::vector<std::shared_ptr<ConsumeItem>> rows;
  try {
    rows = NSEntityFactory::createBySource<ConsumeItem>();
  } catch (const std::exception& e) {
    engine::Log::error("CoreGameManager::addItems: round {}: the item table cannot be read: {}", saveData->round,
                       e.what());
    return;
  }
  int index = 0;
  for (const auto& row : rows) {
    if (!row || row->shopType != ShopType::Diamond || row->itemType == ItemType::EnergyBottle) continue;
    // The owned count must be in the row before LoadData hands the row to its cell.
    row->count = ownedCount(*row);
    auto* cell = ui->show<BoardConsumeItem>(&content->transform());
    if (!cell) continue;
    // The index moves on only for cells that really opened, so skipped rows leave no gap: the
    // cells stand at x 0, 68, 136.
    cell->transform().setLocalPosition({kCellSpacing * static_cast<float>(index++), 0.f, 0.f});
    cell->LoadData(row);
  }
}

// Allows one colour board at a time: while one is held, another call returns at once and its item
// is ignored.
void CoreGameManager::openConsumeItemBoardColorSelect(std::shared_ptr<ConsumeItem> item) {
  if (boardColorSelect_) return;
  NSUICanvas* ui = BoardServices::ui();
  BoardColorSelect* board = ui ? ui->show<BoardColorSelect>() : nullptr;
  if (!board) return;
  boardColorSelect_ = board;
  board->LoadData(std::move(item));
}

void CoreGameManager::closeConsumeItemBoardColorSelect() {
  if (BoardColorSelect* board = boardColorSelect_.get()) board->closeBoard();
  // Reset even when no board was found, so that a later open is not turned away. Calling this with
  // no board open does nothing else.
  boardColorSelect_ = nullptr;
}
