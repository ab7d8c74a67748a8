/*
 * Offers extra steps when a round has run out of them, paid for with an owned item or with
 * diamonds. start picks the item and shows either the use or the buy button. The matching click
 * handler starts a task that raises the mask, waits for the server and, on success, updates the
 * player's data, calls addStepsAndClose and closes the board. Giving up ends the round through
 * gameOver. The tasks and addStepsAndClose use consumeItem_ without a check, because the click
 * handlers have already refused a null one.
 */
#include "rounds/offers/BoardGameOverBuySteps.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ItemRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardGameOverBuySteps);

namespace {
constexpr const char* RechargeBoard = "BoardRecharge";

// A dimmed screen, a panel with the offer, the price, and use / buy (one place, one shown) and give up.
engine::TemplateRegistration buyStepsTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardGameOverBuySteps", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardGameOverBuySteps", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {540.f, 380.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      NSUIBuild::text(NSUIBuild::rect("Title", &panel->transform(), {480.f, 70.f}, {0.f, 135.f}), "步数用完了!", 34,
                      engine::Color::bytes(70, 52, 30));
      NSUIBuild::text(NSUIBuild::rect("Offer", &panel->transform(), {480.f, 60.f}, {0.f, 70.f}), "再来5步?", 28,
                      engine::Color::bytes(70, 52, 30));
      engine::SceneObject* diamond = NSUIBuild::rect("Diamond", &panel->transform(), {48.f, 48.f}, {-40.f, 5.f});
      NSUIBuild::image(diamond, "Images/UI/diamond");
      auto* board = root->addComponent<BoardGameOverBuySteps>();
      board->priceTxt_ = NSUIBuild::text(NSUIBuild::rect("priceTxt_", &panel->transform(), {120.f, 48.f}, {30.f, 5.f}),
                                         "", 30, engine::Color::bytes(70, 52, 30));
      board->useItemButton_ = NSUIBuild::button("useItemButton_", &panel->transform(), {220.f, 64.f}, {120.f, -115.f},
                                                "Images/UI/buttonGreen", "使用道具");
      board->buyItemButton_ = NSUIBuild::button("buyItemButton_", &panel->transform(), {220.f, 64.f}, {120.f, -115.f},
                                                "Images/UI/buttonGreen", "购买");
      board->closeButton_ = NSUIBuild::button("closeButton_", &panel->transform(), {220.f, 64.f}, {-120.f, -115.f},
                                              "Images/UI/buttonRed", "放弃");
      board->bindButtons();
      return root;
    });

template <class T>
void bind(engine::Handle<engine::Button>& button, engine::Handle<BoardGameOverBuySteps> self, T handler) {
  if (engine::Button* b = button.get())
    b->onClick.addListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
}

// An entry in the player's data is not enough: it must be of type ItemType with itemNumber above
// 0, so a used-up item counts as not owned.
bool ownsItem(int itemId) {
  GameManager* gm = GameManager::current();
  if (!gm->playerData) return false;
  const auto found = gm->playerData->serverItems.find(PlayerData::itemKey(itemId));
  return found != gm->playerData->serverItems.end() && found->second &&
         found->second->classType == ClassType::ItemType && found->second->itemNumber > 0;
}
}  // namespace

// The first matching row wins. No such row and an unreadable table both end in null with an error
// in the log, which start treats as nothing to offer.
std::shared_ptr<ConsumeItem> BoardGameOverBuySteps::stepsItem() {
  try {
    for (auto& row : NSEntityFactory::createBySource<ConsumeItem>())
      if (row && row->itemType == ItemType::Steps) return row;
    engine::Log::error("BoardGameOverBuySteps::stepsItem: the table ConsumeItem holds no item of type Steps");
  } catch (const std::exception& e) {
    engine::Log::error("BoardGameOverBuySteps::stepsItem: the table ConsumeItem could not be read: {}", e.what());
  }
  return nullptr;
}

void BoardGameOverBuySteps::bindButtons() {
  // Both the layout and start call this; without bound_ each tap would run its handler twice.
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardGameOverBuySteps> self(this);
  bind(useItemButton_, self, &BoardGameOverBuySteps::useItemClick);
  bind(buyItemButton_, self, &BoardGameOverBuySteps::buyItemClick);
  bind(closeButton_, self, &BoardGameOverBuySteps::closeClick);
}

void BoardGameOverBuySteps::start() {
  bindButtons();
  consumeItem_ = stepsItem();
  if (!consumeItem_) {
    // Nothing to offer: giving up is the only way on.
    RoundScreens::setShown(useItemButton_.get(), false);
    RoundScreens::setShown(buyItemButton_.get(), false);
    RoundScreens::setShown(priceTxt_.get(), false);
    return;
  }
  if (engine::Text* price = priceTxt_.get()) price->setText(std::to_string(consumeItem_->price));
  // Owning the item hides the buy button, so diamonds are asked for only when none is left.
  const bool owned = ownsItem(consumeItem_->id());
  RoundScreens::setShown(useItemButton_.get(), owned);
  RoundScreens::setShown(buyItemButton_.get(), !owned);
}

void BoardGameOverBuySteps::useItemClick() {
  RoundScreens::tapSound();
  if (isOK || !consumeItem_) return;
  // Set before the task starts, so a second tap during the request returns early and does not use
  // up another item.
  isOK = true;
  startTask(useItemToServer());
}

void BoardGameOverBuySteps::buyItemClick() {
  RoundScreens::tapSound();
  if (isBuyOK || !consumeItem_) return;
  isBuyOK = true;
  GameManager* gm = GameManager::current();
  // Without player data the balance counts as 0. With a price of 30, 30 diamonds are enough, while
  // 29 lead to the message and the recharge board.
  const int diamonds = gm->playerData ? gm->playerData->diamond : 0;
  if (diamonds >= consumeItem_->price) {
    startTask(buyStepsToServer());
    return;
  }
  // Cleared because no request went out; after a recharge the player can tap buy again.
  isBuyOK = false;
  if (NSUICanvas* ui = RoundScreens::canvas()) ui->showSingletonMessage(NSLocalize::localizeForCode(ShortageText));
  RoundScreens::openByName(RechargeBoard, true);
}

void BoardGameOverBuySteps::closeClick() {
  RoundScreens::tapSound();
  NSUIExtend::CCClose(&transform());
  if (CoreGameManager* round = RoundScreens::roundInPlay()) round->gameOver();
}

void BoardGameOverBuySteps::openMask() {
  if (NSUICanvas* ui = RoundScreens::canvas()) mask_ = ui->show<BoardMaskUseItem>();
}

void BoardGameOverBuySteps::closeMask() {
  if (BoardMaskUseItem* mask = mask_.get()) engine::SceneObject::destroyImmediate(&mask->object());
  mask_ = nullptr;
}

// Adds the item's effectValue to the round's data: 0 steps left and a value of 5 give 5. saveGame
// follows at once, so the steps just paid for are saved with the round. Without a round in play
// only the mask closes; the board itself is left to the caller.
void BoardGameOverBuySteps::addStepsAndClose() {
  if (CoreGameManager* round = RoundScreens::roundInPlay()) {
    if (round->saveData) round->saveData->currentSteps += consumeItem_->effectValue;
    round->saveGame();
  }
  closeMask();
}

engine::Task BoardGameOverBuySteps::useItemToServer() {
  if (useItemDoing) co_return;
  // The mask goes up before the wait and has to come down on both ways out: through closeMask on
  // an error, through addStepsAndClose on success.
  openMask();
  useItemDoing = true;
  auto record = std::make_shared<UseItemWrapper>();
  record->itemId = consumeItem_->id();
  record->classType = ClassType::ItemType;
  co_await record->sync();
  // The error check stands before syncToMemory, so a refused request changes neither the player's
  // items nor the steps.
  if (record->hasServerError()) {
    closeMask();
    useItemDoing = false;
    co_return;
  }
  record->syncToMemory();
  consumeItem_->count -= 1;
  consumeItem_->currentNumber -= 1;
  addStepsAndClose();
  isOK = false;
  useItemDoing = false;
  NSUIExtend::CCClose(&transform());
}

// Takes the same course as useItemToServer, but leaves the item's own counters alone, because the
// steps are bought and applied in one go.
engine::Task BoardGameOverBuySteps::buyStepsToServer() {
  if (buyStepsDoing) co_return;
  openMask();
  buyStepsDoing = true;
  auto record = std::make_shared<BuyStepsWrapper>();
  record->itemId = consumeItem_->id();
  co_await record->sync();
  if (record->hasServerError()) {
    closeMask();
    buyStepsDoing = false;
    co_return;
  }
  record->syncToMemory();
  addStepsAndClose();
  isBuyOK = false;
  buyStepsDoing = false;
  NSUIExtend::CCClose(&transform());
}
