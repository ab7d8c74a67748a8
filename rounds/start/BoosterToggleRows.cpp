/*
 * Places one toggle for each money-shop row of the item table, in at most two centred rows. build
 * counts the rows, shrinks spacing and toggles together when the width is short, and returns
 * handles to toggles that have no item yet. If the table cannot be read, the count is 0 and the
 * panel stays without toggles.
 */
#include "rounds/start/BoosterToggleRows.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/records/ConsumeItems.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/start/BoardMoneyConsumeItem.h"

namespace {
// A toggle stands at 0.8 of its template's size, 110 apart in a row and 105 between the rows, so
// that its pulsing mark stays clear of its neighbours.
constexpr float kScale = 0.8f;
constexpr float kAcross = 110.f;
// At its widest the mark reaches 124 * 0.8 * 1.3 / 2 = 64.5 from its centre and a neighbour's
// background 40, together 104.5, just under this spacing.
constexpr float kDown = 105.f;
}  // namespace

namespace BoosterToggleRows {

int boosterCount() {
  try {
    const auto rows = NSEntityFactory::createBySource<ConsumeItem>();
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r && r->shopType == ShopType::Money; }));
  } catch (const std::exception& e) {
    engine::Log::error("BoosterToggleRows: the consumable items could not be read: {}", e.what());
    return 0;
  }
}

std::vector<engine::Handle<BoardMoneyConsumeItem>> build(engine::Transform* panel, engine::Vector2 centre,
                                                         float width) {
  std::vector<engine::Handle<BoardMoneyConsumeItem>> toggles;
  const int count = boosterCount();
  if (count <= 0 || !panel) return toggles;
  // Rounded up, so an odd count puts the extra toggle in the first row: 5 gives 3 and 2.
  const int perRow = (count + 1) / 2;
  // Only ever shrinks: in a width of 520, 8 toggles need 440 and keep factor 1, while 10 need 550
  // and move to 104 apart.
  const float fit = std::min(1.f, width / (kAcross * static_cast<float>(perRow)));
  const float across = kAcross * fit;
  const float down = count > 1 ? kDown * fit : 0.f;
  const std::string path = std::string(NSUICanvas::BoardFolder) + BoardMoneyConsumeItem::TemplateName;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = engine::Templates::shared().instantiate(path, panel);
    if (!o) continue;
    const int row = i / perRow;
    const int inRow = row == 0 ? perRow : count - perRow;
    // Centres each row by its own length: with 5 toggles at full size the first row stands at
    // -110, 0 and 110, the second at -55 and 55.
    const float x = across * (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) / 2.f);
    const float y = centre.y + (row == 0 ? down / 2.f : -down / 2.f);
    o->transform().setLocalPosition({centre.x + x, y, 0.f});
    o->transform().setLocalScale({kScale * fit, kScale * fit, 1.f});
    toggles.emplace_back(o->getComponent<BoardMoneyConsumeItem>());
  }
  return toggles;
}

}  // namespace BoosterToggleRows
