/*
 * Sells energy bottles in a quantity the player sets with plus and minus. buyNumber is the shared
 * state: the clicks change it, refreshNumber writes it and the total to the screen, and the
 * purchase sends it. Buying runs from buyClick, which checks the balance and asks, through
 * doConfirm to the coroutine buyItemToServer, which talks to the server behind a mask. LoadData
 * has to supply the bottle first; without one the total is 0 and buying does nothing.
 */
#include "lobby/shop/BoardShopEnergy.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ItemRoutes.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/shop/ShopBoards.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardShopEnergy);

namespace {
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

// A dimmed screen that closes, a panel with the bottle, minus / quantity / plus, the total and buy.
engine::TemplateRegistration shopEnergyTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardShopEnergy", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardShopEnergy", parent);
      auto* board = root->addComponent<BoardShopEnergy>();
      engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton_ = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {520.f, 420.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::Transform* p = &panel->transform();
      NSUIBuild::text(NSUIBuild::rect("Title", p, {440.f, 60.f}, {0.f, 158.f}), "购买能量瓶", 34, Ink);
      board->itemImg_ = NSUIBuild::image(NSUIBuild::rect("itemImg_", p, {100.f, 100.f}, {0.f, 75.f}), "");
      board->removeButton_ =
          NSUIBuild::button("removeButton_", p, {70.f, 64.f}, {-140.f, -20.f}, "Images/UI/buttonYellow", "-", 36);
      board->buyCountTxt_ =
          NSUIBuild::text(NSUIBuild::rect("buyCountTxt_", p, {180.f, 60.f}, {0.f, -20.f}), "X 1", 32, Ink);
      board->addButton_ =
          NSUIBuild::button("addButton_", p, {70.f, 64.f}, {140.f, -20.f}, "Images/UI/buttonYellow", "+", 36);
      NSUIBuild::image(NSUIBuild::rect("Diamond", p, {44.f, 44.f}, {-50.f, -84.f}), "Images/UI/diamond");
      board->priceTxt_ = NSUIBuild::text(NSUIBuild::rect("priceTxt_", p, {120.f, 50.f}, {20.f, -84.f}), "", 30, Ink);
      board->buyButton_ =
          NSUIBuild::button("buyButton_", p, {200.f, 64.f}, {110.f, -150.f}, "Images/UI/buttonGreen", "购买");
      board->closeButton_ =
          NSUIBuild::button("closeButton_", p, {200.f, 64.f}, {-110.f, -150.f}, "Images/UI/buttonRed", "关闭");
      // Comes last because bindButtons works only once: the handles must already point at the
      // buttons, or the later call from start could not make up for it.
      board->bindButtons();
      return root;
    });
}  // namespace

// Called by the template and again by start; bound_ keeps the second call from adding each
// listener twice, which would make one tap on plus count as two.
void BoardShopEnergy::bindButtons() {
  if (bound_) return;
  bound_ = true;
  buyNumber = 1;
  ShopBoards::bind(closeButton_, this, &BoardShopEnergy::closeClick);
  ShopBoards::bind(blackButton_, this, &BoardShopEnergy::closeClick);
  ShopBoards::bind(addButton_, this, &BoardShopEnergy::addClick);
  ShopBoards::bind(removeButton_, this, &BoardShopEnergy::removeClick);
  ShopBoards::bind(buyButton_, this, &BoardShopEnergy::buyClick);
}

// Sets the bottle and its picture but not the total, which refreshNumber writes from start and
// from plus and minus. Loaded before start runs, the first total shown is the price of one bottle.
void BoardShopEnergy::LoadData(std::shared_ptr<ConsumeItem> consumeItem) {
  consumeItem_ = std::move(consumeItem);
  if (!consumeItem_) return;
  if (engine::Image* img = itemImg_.get())
    if (NSUICanvas* ui = RoundScreens::canvas()) img->setSprite(ui->createSprite<ConsumeItem>(consumeItem_->resId));
}

void BoardShopEnergy::start() {
  bindButtons();
  buyNumber = 1;
  refreshNumber();
}

// Used for the text, the balance check and the question alike, so the three agree: 3 bottles at 20
// make 60.
int BoardShopEnergy::totalPrice() const { return consumeItem_ ? buyNumber * consumeItem_->price : 0; }

void BoardShopEnergy::refreshNumber() {
  if (engine::Text* t = buyCountTxt_.get()) t->setText("X " + std::to_string(buyNumber));
  if (engine::Text* t = priceTxt_.get()) t->setText(std::to_string(totalPrice()));
}

void BoardShopEnergy::addClick() {
  RoundScreens::tapSound();
  buyNumber += 1;
  refreshNumber();
}

void BoardShopEnergy::removeClick() {
  RoundScreens::tapSound();
  // One is the lowest quantity; a tap on minus at 1 only plays the sound and rewrites the same
  // texts.
  if (buyNumber > 1) buyNumber -= 1;
  refreshNumber();
}

void BoardShopEnergy::buyClick() {
  RoundScreens::tapSound();
  if (!consumeItem_) return;
  // A balance equal to the total is enough: 60 diamonds buy for 60, while 59 lead to the shortage
  // prompt.
  if (ShopBoards::diamonds() < totalPrice()) {
    ShopBoards::diamondShortage();
    return;
  }
  // The answer may come after this board has closed, so the callback holds a handle and checks it
  // before use.
  engine::Handle<BoardShopEnergy> self(this);
  // The localized text is known only at run time, so fmt::runtime is needed to get it past the
  // compile-time format check.
  ShopBoards::confirm(fmt::format(fmt::runtime(NSLocalize::localizeForCode("你要花费{0}钻石购买吗?")), totalPrice()),
                      [self] {
                        if (self) self.get()->doConfirm();
                      });
}

void BoardShopEnergy::doConfirm() { startTask(buyItemToServer()); }

engine::Task BoardShopEnergy::buyItemToServer() {
  // A second confirmation during a running request ends here, before it can open another mask or
  // send another order.
  if (useItemDoing || !consumeItem_) co_return;
  mask_ = ShopBoards::openMask();
  useItemDoing = true;
  // Copied before the wait, so the number ordered, the number added to the count and the number
  // animated stay the same even if buyNumber changes meanwhile.
  const int number = buyNumber;
  auto record = std::make_shared<BuyItemWithNumberWrapper>();
  record->itemId = consumeItem_->id();
  record->itemNumber = number;
  co_await record->sync();
  if (!record->hasServerError()) {
    record->syncToMemory();
    consumeItem_->count += number;
    if (GameManager::IsAlive())
      GameManager::current()->playAnimatorConsumeItem(consumeItem_, itemImg_ ? &itemImg_->transform() : nullptr,
                                                      number);
  }
  // Reached after success and after a server error alike, so the mask is closed and the board can
  // buy again either way.
  ShopBoards::closeMask(mask_);
  useItemDoing = false;
}

void BoardShopEnergy::closeClick() {
  RoundScreens::tapSound();
  NSUIExtend::CCClose(&transform());
}
