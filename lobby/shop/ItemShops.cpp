/*
 * Runs the two item shops, one selling for diamonds and one for gold, on shared board and row
 * code. The templates build a board with its panel below the screen, and start slides it in. A
 * board's LoadData looks up one item and adds a row for each of its price entries, with showRow
 * choosing the row type. A tapped row checks the balance, asks for confirmation and orders from
 * the server in a coroutine. sellsForDiamonds separates the currencies in the rows. BtnShop is the
 * button that opens BoardShop.
 */
#include "lobby/shop/ItemShops.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ItemRoutes.h"
#include "app/records/ConsumeItems.h"
#include "board/CoreGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/shop/ShopBoards.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardShop);
ENGINE_REGISTER_COMPONENT(BoardMoneyShop);
ENGINE_REGISTER_COMPONENT(BoardShopItem);
ENGINE_REGISTER_COMPONENT(BoardMoneyShopItem);
ENGINE_REGISTER_COMPONENT(BtnShop);

namespace {
constexpr float SlideDuration = 0.2f;
// Shrinks the cap picture in the diamond shop: the 72-unit frame then shows at about 45 units.
constexpr float CapPictureScale = 0.63f;
// The step from one row to the next. Rows are built 10 units lower, which leaves a gap of 10
// between them.
constexpr float RowHeight = 100.f;
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

// A dimmed screen that closes, and a panel that moves in from below with the rows and close.
template <class Board>
engine::SceneObject* buildShop(const char* name, const char* title, engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill(name, parent);
  auto* board = root->addComponent<Board>();
  engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
  NSUIBuild::image(black, "Images/UI/mask");
  board->blackButton_ = black->addComponent<engine::Button>();
  // Starts 1200 units below the middle; ItemShopBoard::start moves it up to 0.
  engine::SceneObject* panel = NSUIBuild::rect("board_", &root->transform(), {560.f, 500.f}, {0.f, -1200.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  board->board_ = panel;
  engine::Transform* p = &panel->transform();
  NSUIBuild::text(NSUIBuild::rect("Title", p, {460.f, 50.f}, {0.f, 190.f}), title, 36, Ink);
  board->context_ = NSUIBuild::rect("context_", p, {500.f, 300.f}, {0.f, 10.f});
  board->closeButton_ =
      NSUIBuild::button("closeButton_", p, {220.f, 64.f}, {0.f, -185.f}, "Images/UI/buttonRed", "关闭");
  // Only the first bindButtons call has an effect, so it must follow the assignment of both button
  // handles; called earlier, it would leave the buttons without listeners for good.
  board->bindButtons();
  return root;
}

// A row: background, the item's picture, the pack size, the currency mark and price, and buy, all
// inside the background's frame.
template <class Row>
engine::SceneObject* buildRow(const char* name, engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::rect(name, parent, {480.f, RowHeight - 10.f});
  auto* row = root->addComponent<Row>();
  engine::Transform* t = &root->transform();
  row->backgroundImg_ = NSUIBuild::image(root, "Images/UI/panel");
  row->selectImg_ = NSUIBuild::image(NSUIBuild::fill("selectImg_", t), "", engine::Color(1.f, 1.f, 0.6f, 0.4f));
  row->itemImg_ = NSUIBuild::image(NSUIBuild::rect("itemImg_", t, {72.f, 72.f}, {-178.f, 0.f}), "");
  row->numberTxt_ = NSUIBuild::text(NSUIBuild::rect("numberTxt_", t, {90.f, 50.f}, {-100.f, 0.f}), "", 28, Ink);
  // The coin and the diamond lie on the same spot; LoadData switches on the one that fits the
  // currency.
  row->moneyImg_ = NSUIBuild::image(NSUIBuild::rect("moneyImg_", t, {40.f, 40.f}, {-30.f, 0.f}), "Images/UI/coin");
  row->diamondImg_ =
      NSUIBuild::image(NSUIBuild::rect("diamondImg_", t, {40.f, 40.f}, {-30.f, 0.f}), "Images/UI/diamond");
  row->priceTxt_ = NSUIBuild::text(NSUIBuild::rect("priceTxt_", t, {100.f, 50.f}, {40.f, 0.f}), "", 28, Ink);
  row->buyItemButton_ =
      NSUIBuild::button("buyItemButton_", t, {120.f, 56.f}, {150.f, 0.f}, "Images/UI/buttonGreen", "购买");
  row->bindButtons();
  return root;
}

engine::TemplateRegistration shopTemplate(std::string(NSUICanvas::BoardFolder) + "BoardShop",
                                          [](engine::Transform* parent) {
                                            return buildShop<BoardShop>("BoardShop", "道具商店", parent);
                                          });
engine::TemplateRegistration moneyShopTemplate(std::string(NSUICanvas::BoardFolder) + "BoardMoneyShop",
                                               [](engine::Transform* parent) {
                                                 return buildShop<BoardMoneyShop>("BoardMoneyShop", "金币商店", parent);
                                               });
engine::TemplateRegistration shopItemTemplate(std::string(NSUICanvas::BoardFolder) + "BoardShopItem",
                                              [](engine::Transform* parent) {
                                                return buildRow<BoardShopItem>("BoardShopItem", parent);
                                              });
engine::TemplateRegistration moneyShopItemTemplate(std::string(NSUICanvas::BoardFolder) + "BoardMoneyShopItem",
                                                   [](engine::Transform* parent) {
                                                     return buildRow<BoardMoneyShopItem>("BoardMoneyShopItem", parent);
                                                   });

// Accepts null, so callers can pass a handle's get() without checking it first.
void setShown(engine::Component* c, bool shown) {
  if (c) c->object().setActive(shown);
}
}  // namespace

// --- the boards ---

void ItemShopBoard::bindButtons() {
  // The template and start both call this; without the guard each tap would run closeClick twice.
  if (bound_) return;
  bound_ = true;
  // The listeners hold a handle instead of the bare pointer, so a tap that arrives after the board
  // is gone does nothing.
  engine::Handle<ItemShopBoard> self(this);
  for (engine::Handle<engine::Button>* b : {&closeButton_, &blackButton_})
    if (engine::Button* button = b->get())
      button->onClick.addListener([self] {
        if (self) self.get()->closeClick();
      });
}

void ItemShopBoard::start() {
  bindButtons();
  if (engine::SceneObject* panel = board_.get()) {
    // Only y changes: x and z are read first and passed back, so the panel rises straight up to 0
    // in 0.2 s.
    const engine::Vector3 at = panel->transform().localPosition();
    TransformExtend::runAction(&panel->transform(),
                               std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
                                   std::make_shared<NSMoveTo>(engine::Vector3{at.x, 0.f, at.z}, SlideDuration)}));
  }
}

// Fills the board with the price entries of one item. An unknown id or a table that cannot be read
// leaves the board without rows, the latter with a log entry. rows_ is not reset here, so a
// further call would add its rows below the existing ones.
void ItemShopBoard::LoadData(int consumeItemId) {
  std::shared_ptr<ConsumeItem> item;
  std::vector<std::shared_ptr<ConsumeItemPrice>> prices;
  try {
    // The search runs through the whole table, so with duplicate ids the last one counts.
    for (auto& row : NSEntityFactory::createBySource<ConsumeItem>())
      if (row && row->id() == consumeItemId) item = row;
    if (!item) return;
    prices = NSEntityFactory::createBySource<ConsumeItemPrice>();
  } catch (const std::exception& e) {
    engine::Log::error("{}::LoadData: the item tables could not be read: {}", typeName(), e.what());
    return;
  }
  engine::SceneObject* context = context_.get();
  if (!context) return;
  for (auto& price : prices) {
    if (!price || price->consumeItemId != consumeItemId) continue;
    ShopItemRow* row = showRow(&context->transform());
    // Without a canvas showRow gives null. The entry is then skipped before rows_ goes up, so no
    // gap is left in the list.
    if (!row) continue;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&row->transform()))
      rt->setAnchoredPosition({0.f, 105.f - RowHeight * static_cast<float>(rows_)});
    // Raised after the position is set, so the rows stand at 105, 5 and -95. Each row gets the
    // same item object, and a purchase in one row therefore raises the count the others see.
    ++rows_;
    row->LoadData(item, price);
  }
}

void ItemShopBoard::closeClick() {
  RoundScreens::tapSound();
  NSUIExtend::CCClose(&transform());
}

void BoardShop::closeClick() {
  RoundScreens::tapSound();
  // This shop can also be open over a running round, which has to go on once the shop closes; with
  // no round in play only the closing remains.
  if (CoreGameManager* round = RoundScreens::roundInPlay()) round->resumeGame();
  NSUIExtend::CCClose(&transform());
}

// Decides which row type the shared LoadData fills; this one makes diamond-shop rows, the override
// below gold-shop rows.
ShopItemRow* BoardShop::showRow(engine::Transform* parent) {
  NSUICanvas* ui = RoundScreens::canvas();
  return ui ? ui->show<BoardShopItem>(parent) : nullptr;
}

ShopItemRow* BoardMoneyShop::showRow(engine::Transform* parent) {
  NSUICanvas* ui = RoundScreens::canvas();
  return ui ? ui->show<BoardMoneyShopItem>(parent) : nullptr;
}

// --- the rows ---

void ShopItemRow::bindRow() {
  ShopBoards::bind(buyItemButton_, this, &ShopItemRow::buyItemClick);
  setShown(selectImg_.get(), false);
}

// Keeps the item and its price entry for the later purchase and shows them. If either is null, the
// row stays as built, and a confirmed purchase would stop at the guard in buyItemToServer.
void ShopItemRow::LoadData(std::shared_ptr<ConsumeItem> consumeItem,
                           std::shared_ptr<ConsumeItemPrice> consumeItemPrice) {
  consumeItem_ = std::move(consumeItem);
  consumeItemPrice_ = std::move(consumeItemPrice);
  if (!consumeItem_ || !consumeItemPrice_) return;
  if (engine::Image* img = itemImg_.get()) {
    if (NSUICanvas* ui = RoundScreens::canvas()) img->setSprite(ui->createSprite<ConsumeItem>(consumeItem_->resId));
    if (sellsForDiamonds() && consumeItem_->itemType == ItemType::Cap)
      img->transform().setLocalScale({CapPictureScale, CapPictureScale, CapPictureScale});
  }
  // The diamond shop takes the currency mark from the item, the gold shop from the price entry. A
  // class type that is neither Money nor Diamond hides both marks.
  const ClassType marks = sellsForDiamonds() ? consumeItem_->classType : consumeItemPrice_->classType;
  setShown(moneyImg_.get(), marks == ClassType::Money);
  setShown(diamondImg_.get(), marks == ClassType::Diamond);
  if (engine::Text* t = priceTxt_.get()) t->setText(std::to_string(consumeItemPrice_->price));
  if (engine::Text* t = numberTxt_.get()) t->setText(std::to_string(consumeItemPrice_->itemNumber));
}

// Checks the balance on the spot, so that a player who cannot pay is told before any question or
// request. A balance equal to the price passes: 50 held against a price of 50 goes on to the
// question.
void ShopItemRow::buyItemClick() {
  if (!consumeItemPrice_) return;
  const int price = consumeItemPrice_->price;
  if (sellsForDiamonds() && ShopBoards::diamonds() < price) {
    ShopBoards::diamondShortage();
    return;
  }
  if (!sellsForDiamonds() && ShopBoards::money() < price) {
    ShopBoards::toast("金币不足!");
    return;
  }
  RoundScreens::tapSound();
  const char* question = sellsForDiamonds() ? "你要花费{0}钻石购买吗?" : "你要花费{0}金币购买吗?";
  // The confirmation is answered later, when the row may have gone with its board; the handle
  // turns the answer into nothing in that case.
  engine::Handle<ShopItemRow> self(this);
  ShopBoards::confirm(fmt::format(fmt::runtime(NSLocalize::localizeForCode(question)), price), [self] {
    if (self) self.get()->doConfirm();
  });
}

void ShopItemRow::doConfirm() { startTask(buyItemToServer()); }

engine::Task ShopItemRow::buyItemToServer() {
  // A request still running, or a row without its data, ends here before beginRequest, so nothing
  // has to be undone.
  if (useItemDoing || !consumeItemPrice_ || !consumeItem_) co_return;
  beginRequest();
  auto record = std::make_shared<BuyItemWrapper>();
  // The order names the price entry alone; neither the price nor the pack size shown in the row is
  // sent.
  record->consumeItemPriceId = consumeItemPrice_->id();
  co_await record->sync();
  if (!record->hasServerError()) {
    record->syncToMemory();
    const int number = consumeItemPrice_->itemNumber;
    // The item gains the pack size, not one: a pack of 5 on a count of 2 makes 7. This happens
    // only when the server reported no error.
    consumeItem_->count += number;
    if (GameManager::IsAlive())
      GameManager::current()->playAnimatorConsumeItem(consumeItem_, itemImg_ ? &itemImg_->transform() : nullptr,
                                                      number);
  }
  // Pairs with beginRequest and is reached on success and on a server error, so the row can order
  // again after either.
  endRequest();
}

// --- the lobby button ---

void BtnShop::start() {
  // Looks for the button on its own object; without one there, no listener is added and taps do
  // nothing.
  button = object().getComponent<engine::Button>();
  engine::Handle<BtnShop> self(this);
  if (engine::Button* b = button.get())
    b->onClick.addListener([self] {
      if (self) self.get()->closeClick();
    });
}

// Opens the item shop, in spite of its name; without a canvas only the tap sound is played.
void BtnShop::closeClick() {
  RoundScreens::tapSound();
  if (NSUICanvas* ui = RoundScreens::canvas()) ui->show<BoardShop>();
}
