#pragma once
// The booster toggles of a start board: one for every coin-shop booster of the
// consumable table, in table order, in two rows (the second one shorter for an
// odd count) centred on a point of the panel, shrunk when a row would not fit
// its width.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}  // namespace engine

class BoardMoneyConsumeItem;

namespace BoosterToggleRows {

// The coin-shop boosters of the consumable table (none when the table cannot be read).
int boosterCount();
// One toggle per booster under `panel`, the two rows centred on `centre`, each no wider than `width`.
std::vector<engine::Handle<BoardMoneyConsumeItem>> build(engine::Transform* panel, engine::Vector2 centre, float width);

}  // namespace BoosterToggleRows
