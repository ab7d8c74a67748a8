/*
 * Shows the player's energy and a row for each energy bottle, and lets a row be used or lead to
 * the shop. The board's start() joins the ConsumeItem table with the player's owned items and
 * writes the number into each record. Row and coroutine then share that record: a successful use
 * lowers its count, and the row's update() notices the difference and redraws. The board's own
 * update() compares the current energy with oldEnergy in the same way.
 */
#include "lobby/shop/BoardEnergy.h"

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/net/ItemRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/shop/BoardShopEnergy.h"
#include "lobby/shop/ShopBoards.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardEnergy);
ENGINE_REGISTER_COMPONENT(BoardEnergyItem);

namespace {
constexpr const char* FreeEnergyBoard = "BoardFreeEnergy";
// The row pitch; a row itself is 10 lower, so 100 high with a gap of 10.
constexpr float RowHeight = 110.f;
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

// A dimmed screen that closes, a panel with the energy line, the bottle rows, the free-energy button and close.
engine::TemplateRegistration energyTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardEnergy", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardEnergy", parent);
      auto* board = root->addComponent<BoardEnergy>();
      engine::Transform* p = board->buildFrame({560.f, 460.f}, "体力", 175.f);
      board->energyTxt_ = NSUIBuild::text(NSUIBuild::rect("energyTxt_", p, {300.f, 50.f}, {0.f, 125.f}), "", 32, Ink);
      board->timeTxt_ = NSUIBuild::text(NSUIBuild::rect("timeTxt_", p, {300.f, 36.f}, {0.f, 85.f}), "", 22, Ink);
      board->buildList(p, {500.f, 220.f}, -25.f);
      board->buildButtons(p, "免费体力", 120.f, -168.f);
      board->bindButtons();
      return root;
    });

// A row: background, the bottle's picture, the number owned and the use button.
engine::TemplateRegistration energyItemTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardEnergyItem", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect("BoardEnergyItem", parent, {480.f, RowHeight - 10.f});
      auto* row = root->addComponent<BoardEnergyItem>();
      row->backgroundImg_ = NSUIBuild::image(root, "Images/UI/panel");
      row->itemImg_ =
          NSUIBuild::image(NSUIBuild::rect("itemImg_", &root->transform(), {80.f, 80.f}, {-170.f, 0.f}), "");
      row->countTxt_ =
          NSUIBuild::text(NSUIBuild::rect("countTxt_", &root->transform(), {120.f, 50.f}, {-40.f, 0.f}), "0", 30, Ink);
      row->useItemButton_ = NSUIBuild::button("useItemButton_", &root->transform(), {150.f, 60.f}, {135.f, 0.f},
                                              "Images/UI/buttonGreen", "使用");
      row->bindButtons();
      return root;
    });

// Returns null both when no player data is loaded and when the player has no entry for this item;
// the caller counts either as 0.
std::shared_ptr<Item> ownedItem(int itemId) {
  GameManager* gm = GameManager::current();
  if (!gm->playerData) return nullptr;
  const auto found = gm->playerData->serverItems.find(PlayerData::itemKey(itemId));
  return found == gm->playerData->serverItems.end() ? nullptr : found->second;
}
}  // namespace

void BoardEnergy::showEnergy() {
  // Remembers the value on display, which update() compares against; with 20 energy the text is
  // 20, a slash and Max_Energy.
  oldEnergy = ShopBoards::energy();
  if (engine::Text* t = energyTxt_.get()) t->setText(fmt::format("{0}/{1}", oldEnergy, GameManager::Max_Energy));
}

void BoardEnergy::start() {
  bindButtons();
  showEnergy();
  std::vector<std::shared_ptr<ConsumeItem>> bottles;
  for (auto& row : readTable<ConsumeItem>("BoardEnergy")) {
    // Empty records and other item types of the table get no row.
    if (!row || row->itemType != ItemType::EnergyBottle) continue;
    const std::shared_ptr<Item> owned = ownedItem(row->id());
    row->count = owned ? owned->itemNumber : 0;
    bottles.push_back(row);
  }
  fillRows<BoardEnergyItem>(bottles, 55.f, RowHeight,
                            [](BoardEnergyItem& item, const std::shared_ptr<ConsumeItem>& row) { item.LoadData(row); });
}

void BoardEnergy::update() {
  if (ShopBoards::energy() != oldEnergy) showEnergy();
}

void BoardEnergy::adClick() {
  RoundScreens::tapSound();
  RoundScreens::openByName(FreeEnergyBoard, true);
}

void BoardEnergyItem::bindRow() { ShopBoards::bind(useItemButton_, this, &BoardEnergyItem::useItemClick); }

void BoardEnergyItem::LoadData(std::shared_ptr<ConsumeItem> consumeItem) {
  consumeItem_ = std::move(consumeItem);
  if (!consumeItem_) return;
  if (engine::Image* img = itemImg_.get())
    if (NSUICanvas* ui = RoundScreens::canvas()) img->setSprite(ui->createSprite<ConsumeItem>(consumeItem_->resId));
  if (engine::Text* t = countTxt_.get()) t->setText(std::to_string(consumeItem_->count));
  refreshItemColor();
}

void BoardEnergyItem::refreshItemColor() {
  // A missing record or a count of 0 dims both pictures; at 0 the button still works, because its
  // click leads to the shop.
  const bool none = !consumeItem_ || consumeItem_->count <= 0;
  ShopBoards::dimImage(itemImg_.get(), none);
  ShopBoards::dimImage(backgroundImg_.get(), none);
}

void BoardEnergyItem::update() {
  if (!consumeItem_) return;
  engine::Text* t = countTxt_.get();
  const std::string count = std::to_string(consumeItem_->count);
  // The displayed text itself is the memory of the last count, so a change made elsewhere to the
  // shared record appears in the next frame.
  if (!t || t->text() == count) return;
  t->setText(count);
  refreshItemColor();
}

void BoardEnergyItem::useItemClick() {
  if (!consumeItem_) return;
  // Checked first, so a player at full energy neither spends a bottle nor is sent to the shop.
  if (ShopBoards::energy() == GameManager::Max_Energy) {
    ShopBoards::toast(BoardEnergy::FullText);
    return;
  }
  if (consumeItem_->count > 0) {
    if (consumeItem_->itemType == ItemType::EnergyBottle) startTask(useItemToServer());
    // Sounds as soon as the request is started, without waiting for the server's answer.
    RoundScreens::playSound("Audio/get_energy");
    return;
  }
  RoundScreens::tapSound();
  if (NSUICanvas* ui = RoundScreens::canvas())
    if (BoardShopEnergy* shop = ui->show<BoardShopEnergy>()) shop->LoadData(consumeItem_);
}

engine::Task BoardEnergyItem::useItemToServer() {
  // A click during a running request ends here; beginRequest and endRequest enclose the exchange.
  if (useItemDoing) co_return;
  beginRequest();
  auto record = std::make_shared<UseItemWrapper>();
  record->itemId = consumeItem_->id();
  record->classType = ClassType::ItemType;
  co_await record->sync();
  if (!record->hasServerError()) {
    record->syncToMemory();
    // Lowered only after the server accepted. From 1 it drops to 0: the pictures dim here,
    // update() rewrites the number, and the next click below full energy opens the shop.
    consumeItem_->count -= 1;
    refreshItemColor();
  }
  // Reached after a server error too, so the request is closed in both cases.
  endRequest();
}
