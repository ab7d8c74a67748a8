/*
 * Builds the frame of a list board and wires its buttons. `buildFrame` comes first, since the
 * panel it returns is the parent that `buildList` and `buildButtons` need. The `context_` made by
 * `buildList` must exist before `fillRows`, which places its rows through `placeRow`.
 */
#include "lobby/shop/ShopListBoard.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/shop/ShopBoards.h"

namespace {
const engine::Color Ink = engine::Color::bytes(70, 52, 30);
const engine::Vector2 ButtonSize{220.f, 64.f};
}  // namespace

engine::Transform* ShopListBoard::buildFrame(engine::Vector2 size, const char* title, float titleY) {
  engine::SceneObject* black = NSUIBuild::fill("blackButton_", &transform());
  NSUIBuild::image(black, "Images/UI/mask");
  blackButton_ = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("Panel", &transform(), size);
  NSUIBuild::image(panel, "Images/UI/panel");
  engine::Transform* p = &panel->transform();
  NSUIBuild::text(NSUIBuild::rect("Title", p, {460.f, 60.f}, {0.f, titleY}), title, 36, Ink);
  return p;
}

void ShopListBoard::buildList(engine::Transform* panel, engine::Vector2 size, float y) {
  context_ = NSUIBuild::rect("context_", panel, size, {0.f, y});
}

void ShopListBoard::buildButtons(engine::Transform* panel, const char* adText, float x, float y) {
  // Both buttons are 220 wide and stand 2x apart, so an `x` below 110 makes them overlap.
  adButton_ = NSUIBuild::button("adButton_", panel, ButtonSize, {-x, y}, "Images/UI/buttonYellow", adText);
  closeButton_ = NSUIBuild::button("closeButton_", panel, ButtonSize, {x, y}, "Images/UI/buttonRed", "关闭");
}

// The buttons must be built before the first call: `bind` skips an empty handle, and later calls
// stop at the guard.
void ShopListBoard::bindButtons() {
  if (bound_) return;
  bound_ = true;
  ShopBoards::bind(closeButton_, this, &ShopListBoard::closeClick);
  ShopBoards::bind(blackButton_, this, &ShopListBoard::closeClick);
  ShopBoards::bind(adButton_, this, &ShopListBoard::adClick);
  bindMore();
}

void ShopListBoard::closeClick() {
  RoundScreens::tapSound();
  NSUIExtend::CCClose(&transform());
}

// Rows go downwards from `topY`: with `topY` 200 and `rowHeight` 110, index 2 lands at -20.
void ShopListBoard::placeRow(engine::Component* row, int index, float topY, float rowHeight) {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&row->transform()))
    rt->setAnchoredPosition({0.f, topY - rowHeight * static_cast<float>(index)});
}
