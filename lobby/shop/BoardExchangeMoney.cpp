/*
 * Lists offers of coins for diamonds and carries out a purchase. The board's start() makes the
 * rows from the ExchangeMoney table. In a row, a click passes through a diamond check and a
 * confirmation dialog before the coroutine sends the offer's id; when the server accepts, the
 * reply is taken into memory and a coin animation starts from the row's picture.
 */
#include "lobby/shop/BoardExchangeMoney.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ItemRoutes.h"
#include "app/records/ShopRecords.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/shop/ShopBoards.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardExchangeMoney);
ENGINE_REGISTER_COMPONENT(BoardExchangeMoneyItem);

namespace {
constexpr float RowHeight = 100.f;
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

// A dimmed screen that closes, a panel with the offers, a decorative button and close.
engine::TemplateRegistration exchangeTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardExchangeMoney", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardExchangeMoney", parent);
      auto* board = root->addComponent<BoardExchangeMoney>();
      engine::Transform* p = board->buildFrame({560.f, 460.f}, "兑换金币", 175.f);
      board->buildList(p, {500.f, 260.f}, 20.f);
      board->buildButtons(p, "金币", 120.f, -168.f);
      board->bindButtons();
      return root;
    });

// A row: the coins it gives, its diamond price and buy.
engine::TemplateRegistration exchangeItemTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardExchangeMoneyItem", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect("BoardExchangeMoneyItem", parent, {480.f, RowHeight - 10.f});
      auto* row = root->addComponent<BoardExchangeMoneyItem>();
      engine::Transform* t = &root->transform();
      row->backgroundImg_ = NSUIBuild::image(root, "Images/UI/panel");
      // Stretched over the whole row as a tint; bindRow switches it off, so a fresh row shows
      // without it.
      row->selectImg_ = NSUIBuild::image(NSUIBuild::fill("selectImg_", t), "", engine::Color(1.f, 1.f, 0.6f, 0.4f));
      row->itemImg_ = NSUIBuild::image(NSUIBuild::rect("itemImg_", t, {70.f, 70.f}, {-178.f, 0.f}), "Images/UI/coin");
      row->numberTxt_ = NSUIBuild::text(NSUIBuild::rect("numberTxt_", t, {110.f, 50.f}, {-95.f, 0.f}), "", 28, Ink);
      NSUIBuild::image(NSUIBuild::rect("Diamond", t, {40.f, 40.f}, {-20.f, 0.f}), "Images/UI/diamond");
      row->priceTxt_ = NSUIBuild::text(NSUIBuild::rect("priceTxt_", t, {90.f, 50.f}, {45.f, 0.f}), "", 28, Ink);
      row->buyItemButton_ =
          NSUIBuild::button("buyItemButton_", t, {120.f, 56.f}, {150.f, 0.f}, "Images/UI/buttonGreen", "兑换");
      row->bindButtons();
      return root;
    });
}  // namespace

void BoardExchangeMoney::start() {
  bindButtons();
  fillRows<BoardExchangeMoneyItem>(
      readTable<ExchangeMoney>("BoardExchangeMoney"), 80.f, RowHeight,
      [](BoardExchangeMoneyItem& row, const std::shared_ptr<ExchangeMoney>& offer) { row.LoadData(offer); });
}

void BoardExchangeMoney::adClick() { RoundScreens::tapSound(); }

void BoardExchangeMoneyItem::bindRow() {
  ShopBoards::bind(buyItemButton_, this, &BoardExchangeMoneyItem::buyItemClick);
  if (engine::Image* s = selectImg_.get()) s->object().setActive(false);
}

void BoardExchangeMoneyItem::LoadData(std::shared_ptr<ExchangeMoney> exchangeMoney) {
  exchangeMoney_ = std::move(exchangeMoney);
  // An empty offer leaves the texts as they are, and buyItemClick then stops after the tap sound.
  if (!exchangeMoney_) return;
  if (engine::Text* t = priceTxt_.get()) t->setText(std::to_string(exchangeMoney_->diamond));
  if (engine::Text* t = numberTxt_.get()) t->setText(std::to_string(exchangeMoney_->money));
}

void BoardExchangeMoneyItem::buyItemClick() {
  RoundScreens::tapSound();
  if (!exchangeMoney_) return;
  // Holding exactly the price is enough: with a price of 10, 10 diamonds go on to the dialog and 9
  // do not.
  if (ShopBoards::diamonds() < exchangeMoney_->diamond) {
    ShopBoards::diamondShortage();
    return;
  }
  // The dialog may be answered after the row is gone, so its callback holds a handle and tests it.
  engine::Handle<BoardExchangeMoneyItem> self(this);
  // The sentence is looked up at run time, hence fmt::runtime; the numbered places let a
  // translation change their order. An offer of 10 diamonds for 1000 coins fills {0} with 10 and
  // {1} with 1000.
  ShopBoards::confirm(fmt::format(fmt::runtime(NSLocalize::localizeForCode("你要花费{0}钻石购买{1}金币吗?")),
                                  exchangeMoney_->diamond, exchangeMoney_->money),
                      [self] {
                        if (self) self.get()->doConfirm();
                      });
}

void BoardExchangeMoneyItem::doConfirm() { startTask(buyMoneyToServer()); }

engine::Task BoardExchangeMoneyItem::buyMoneyToServer() {
  // Tested again here because a second confirmation may arrive while a request is still running.
  if (useItemDoing || !exchangeMoney_) co_return;
  beginRequest();
  auto record = std::make_shared<BuyMoneyWrapper>();
  // Only the id is sent, not the price or the coin amount.
  record->exchangeMoneyId = exchangeMoney_->id();
  co_await record->sync();
  if (!record->hasServerError()) {
    record->syncToMemory();
    NSUICanvas* ui = RoundScreens::canvas();
    // The animation needs a first output item for its amount and a canvas to play on; a reply
    // without items is still taken into memory, just not animated. A picture that is gone gives a
    // null start.
    if (!record->outputGroupItems.empty() && record->outputGroupItems.front() && ui && GameManager::IsAlive())
      GameManager::current()->playAnimatorMoney(itemImg_ ? &itemImg_->transform() : nullptr,
                                                record->outputGroupItems.front()->itemNumber, &ui->transform());
  }
  endRequest();
}
