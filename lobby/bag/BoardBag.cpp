/*
 * Builds the bag board and its entries from templates in code and fills the board with what the
 * player owns. A tap on the lobby's button makes the canvas show the board. The board's start then
 * reads the item table, lets ownedRows write the counts and drop the rows at zero, and places one
 * entry per remaining row in a grid of four columns. The templates set the handles before they
 * call bindButtons, because binding works on those handles. The entries show the counts as they
 * stood when start ran.
 */
#include "lobby/bag/BoardBag.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "framework/ui/NSUIScrollList.h"
#include "lobby/shop/ShopBoards.h"

ENGINE_REGISTER_COMPONENT(BtnBag);
ENGINE_REGISTER_COMPONENT(BoardBag);
ENGINE_REGISTER_COMPONENT(BoardBagItem);

namespace {
constexpr int Columns = 4;
// With tiles 130 wide the columns stand 135 apart, so four of them take 540, the content width
// handed to the scroll list.
constexpr float ColumnStep = BoardBagItem::Width + 5.f;
// An entry's height and the gap under it.
constexpr float RowStep = BoardBagItem::Width + 45.f;
// The picture's box inside its tile, so the picture keeps within the tile's frame.
constexpr float PictureBox = BoardBagItem::Width - 30.f;

// A dimmed screen that closes, a panel with the title, the grid of entries and close.
engine::TemplateRegistration bagTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardBag", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardBag", parent);
      auto* board = root->addComponent<BoardBag>();
      engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton_ = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {600.f, 480.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::Transform* p = &panel->transform();
      engine::SceneObject* head = NSUIBuild::rect("Head", p, {300.f, 64.f}, {0.f, 220.f});
      NSUIBuild::image(head, "Images/UI/panelTitle");
      NSUIBuild::text(NSUIBuild::fill("title", &head->transform()), "背包", 30);
      board->closeButton_ = NSUIBuild::button("closeButton_", p, {56.f, 56.f}, {275.f, 220.f}, "Images/UI/close", "");
      // Rows of four entries stack from the top of a masked view and scroll when there are more
      // than it shows.
      NSUIScrollList::Parts list =
          NSUIScrollList::vertical(p, {Columns * ColumnStep + 2.f * NSUIScrollList::BarWidth, 380.f}, {0.f, -20.f},
                                   Columns * ColumnStep, "context_");
      // start hangs the entries under this object, so it has to be the list's content, which moves
      // when scrolled, and not the view around it.
      board->context_ = list.content;
      // Runs only after both button handles are set: bound_ turns later calls away, so a button
      // missing now would never get its handler.
      board->bindButtons();
      return root;
    });

// The item's picture on its background, the selection mark, the count and the use button.
engine::TemplateRegistration itemTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardBagItem", [](engine::Transform* parent) {
      const float w = BoardBagItem::Width;
      // The entry is 40 taller than its square tile. Measured from the centre, the tile raised by
      // 20 covers -45 to 85, and the use button, 40 high at -65, covers -85 to -45, so the two
      // meet without overlapping.
      engine::SceneObject* root = NSUIBuild::rect("BoardBagItem", parent, {w, w + 40.f});
      auto* item = root->addComponent<BoardBagItem>();
      engine::Transform* t = &root->transform();
      item->backgroundImg_ = NSUIBuild::image(NSUIBuild::rect("backgroundImg_", t, {w, w}, {0.f, 20.f}),
                                              "Images/RoundStart/itemBackground");
      item->itemImg_ = NSUIBuild::image(NSUIBuild::rect("itemImg_", t, {PictureBox, PictureBox}, {0.f, 20.f}), "");
      item->itemImg_->setPreserveAspect(true);
      item->selectImg_ =
          NSUIBuild::image(NSUIBuild::rect("selectImg_", t, {w, w}, {0.f, 20.f}), "Images/RoundStart/select");
      item->countTxt_ = NSUIBuild::text(NSUIBuild::rect("countTxt_", t, {w - 10.f, 30.f}, {0.f, -25.f}), "", 24,
                                        engine::Color::white(), engine::TextAnchor::MiddleRight);
      item->useItemButton_ =
          NSUIBuild::button("useItemButton_", t, {w - 20.f, 40.f}, {0.f, -65.f}, "Images/UI/buttonGreen", "使用", 20);
      // The pictures and the count give up taps, so that within an entry only the use button takes
      // them.
      for (engine::Graphic* g :
           {static_cast<engine::Graphic*>(item->backgroundImg_.get()),
            static_cast<engine::Graphic*>(item->itemImg_.get()), static_cast<engine::Graphic*>(item->selectImg_.get()),
            static_cast<engine::Graphic*>(item->countTxt_.get())})
        g->setRaycastTarget(false);
      item->bindButtons();
      return root;
    });
}  // namespace

// --- BtnBag ---

void BtnBag::start() {
  button = object().getComponent<engine::Button>();
  ShopBoards::bind(button, this, &BtnBag::closeClick);
}

// Opens the bag, although it is bound as a close handler; without a canvas the tap only sounds.
void BtnBag::closeClick() {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/tap_button");
  if (NSUICanvas* ui = gm->canvas()) ui->showScale<BoardBag>();
}

// --- BoardBag ---

void BoardBag::bindButtons() {
  // Both the template and start call this, and the flag makes the second call do nothing, so a tap
  // is not handled twice.
  if (bound_) return;
  bound_ = true;
  ShopBoards::bind(closeButton_, this, &BoardBag::closeClick);
  ShopBoards::bind(blackButton_, this, &BoardBag::closeClick);
}

std::vector<std::shared_ptr<ConsumeItem>> BoardBag::ownedRows(const std::vector<std::shared_ptr<ConsumeItem>>& rows,
                                                              const PlayerData* player) {
  std::vector<std::shared_ptr<ConsumeItem>> owned;
  for (const auto& row : rows) {
    if (!row) continue;
    const std::string key = PlayerData::itemKey(row->id());
    // The rows are changed in place and shared with the answer. Resetting first keeps a count from
    // an earlier call from surviving when the player no longer has the item. If the player data
    // holds 5 of the first row, 0 of the second and lacks the third, the counts become 5, 0 and 0
    // and only the first row is returned.
    row->count = 0;
    if (player) {
      const auto found = player->serverItems.find(key);
      if (found != player->serverItems.end() && found->second) row->count = found->second->itemNumber;
    }
    if (row->count > 0) owned.push_back(row);
  }
  return owned;
}

void BoardBag::start() {
  bindButtons();
  std::vector<std::shared_ptr<ConsumeItem>> rows;
  // A table that cannot be read leaves the list empty, so the board still opens, with no entries
  // and a row count of zero.
  try {
    rows = NSEntityFactory::createBySource<ConsumeItem>();
  } catch (const std::exception& e) {
    engine::Log::error("BoardBag::start: the table ConsumeItem could not be read: {}", e.what());
  }
  GameManager* gm = GameManager::current();
  NSUICanvas* ui = gm->canvas();
  engine::SceneObject* context = context_.get();
  if (!ui || !context) return;
  int n = 0;
  for (const auto& row : ownedRows(rows, gm->playerData.get())) {
    BoardBagItem* item = ui->show<BoardBagItem>(&context->transform());
    // n advances only for an entry that was made, so a failed one leaves no gap in the grid.
    if (!item) continue;
    if (auto* rt = engine::RectTransform::of(item->object())) {
      // Anchored to the middle of the content's top edge, so x counts from the centre line and y
      // runs downwards as negative values.
      rt->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
      // The halves place the centre of each cell. Entry n = 5 is column 1 of row 1: x = (1 - 1.5)
      // * 135 = -67.5 and y = -(1 + 0.5) * 175 = -262.5.
      rt->setAnchoredPosition({(static_cast<float>(n % Columns) - (Columns - 1) / 2.f) * ColumnStep,
                               -(static_cast<float>(n / Columns) + 0.5f) * RowStep});
    }
    ++n;
    item->LoadData(row);
  }
  // The division rounds up so that a part-filled last row can be scrolled to: 9 entries give (9 +
  // 3) / 4 = 3 rows.
  NSUIScrollList::setRowCount(context, (n + Columns - 1) / Columns, RowStep);
}

void BoardBag::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUIExtend::CCClose(&transform());
}

// --- BoardBagItem ---

void BoardBagItem::bindButtons() {
  if (bound_) return;
  bound_ = true;
  ShopBoards::bind(useItemButton_, this, &BoardBagItem::useItemClick);
  if (engine::Image* select = selectImg_.get()) select->object().setActive(false);
}

// The count must already be in the row, as ownedRows leaves it. A null row is stored but changes
// nothing on display, and without a canvas only the picture is left out.
void BoardBagItem::LoadData(std::shared_ptr<ConsumeItem> row) {
  consumeItem_ = std::move(row);
  if (!consumeItem_) return;
  if (engine::Image* img = itemImg_.get()) {
    if (NSUICanvas* ui = GameManager::current()->canvas())
      img->setSprite(ui->createSprite<ConsumeItem>(consumeItem_->resId));
    // These two types are drawn smaller than the rest: the box of 100 shows as 63 for a cap and 60
    // for an energy bottle. The other types keep the scale they have.
    float scale = 1.f;
    if (consumeItem_->itemType == ItemType::Cap) scale = 0.63f;
    if (consumeItem_->itemType == ItemType::EnergyBottle) scale = 0.6f;
    if (scale != 1.f) img->transform().setLocalScale({scale, scale, 1.f});
  }
  if (engine::Text* t = countTxt_.get()) t->setText(std::to_string(consumeItem_->count));
}

void BoardBagItem::useItemClick() { GameManager::current()->playSoundEffect("Audio/tap_button"); }
