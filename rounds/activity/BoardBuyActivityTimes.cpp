/*
 * Sells one more activity play through a single shared implementation whose differences sit in a
 * table of members. At static initialisation one template per member is registered; opening a
 * board builds the layout, attaches the component of that name and points it at its table entry.
 * start() then turns the bought-plays counter into a price, and a click on buy either starts the
 * request task or, short of diamonds, leads to the recharge board. The isBuyOK flag spans a
 * purchase from click to reply, so a second click in between does nothing.
 */
#include "rounds/activity/BoardBuyActivityTimes.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/RoundScreens.h"

// buildBoard() adds the component by the table's `board` string, so these class names and those
// strings must stay equal.
ENGINE_REGISTER_COMPONENT(BoardBuyActivityArcadeTimes);
ENGINE_REGISTER_COMPONENT(BoardBuyActivityChallengeTimes);
ENGINE_REGISTER_COMPONENT(BoardBuyActivityMemoryTimes);

namespace {

template <class Wrapper>
BuyPlaysMember member(std::string board, std::string counter) {
  // A temporary request is built just to read its route; the factory makes a fresh request for
  // each purchase.
  return {std::move(board), std::move(counter), Wrapper().route, [] { return std::make_shared<Wrapper>(); }};
}

const engine::Color Ink = engine::Color::bytes(70, 52, 30);

std::string titleOf(const std::string& board) {
  if (board == "BoardBuyActivityArcadeTimes") return "购买限时活动次数";
  if (board == "BoardBuyActivityChallengeTimes") return "购买挑战活动次数";
  // Every other name ends up here, so a new table entry shows the memory title until it gets a
  // case of its own.
  return "购买记忆活动次数";
}

engine::SceneObject* buildBoard(const BuyPlaysMember& m, engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill(m.board, parent);
  engine::Transform* r = &root->transform();
  NSUIBuild::image(NSUIBuild::fill("Black", r), "Images/UI/mask");
  engine::SceneObject* panel = NSUIBuild::rect("Panel", r, {520.f, 360.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  engine::Transform* p = &panel->transform();
  engine::SceneObject* titleBar = NSUIBuild::rect("TitleBar", p, {340.f, 64.f}, {0.f, 170.f});
  NSUIBuild::image(titleBar, "Images/UI/panelTitle");
  NSUIBuild::text(NSUIBuild::rect("TitleText", &titleBar->transform(), {320.f, 56.f}), titleOf(m.board), 28)
      ->setRaycastTarget(false);
  NSUIBuild::text(NSUIBuild::rect("InfoText", p, {440.f, 40.f}, {0.f, 70.f}), "购买一次活动次数", 26, Ink)
      ->setRaycastTarget(false);
  NSUIBuild::image(NSUIBuild::rect("DiamondImg", p, {56.f, 56.f}, {-50.f, 0.f}), "Images/UI/diamond")
      ->setRaycastTarget(false);
  // Left empty because the price is known only once start() has read the counter.
  engine::Text* price = NSUIBuild::text(NSUIBuild::rect("PriceTxt", p, {120.f, 50.f}, {30.f, 0.f}), "", 32, Ink);
  price->setRaycastTarget(false);
  auto* buy = NSUIBuild::button("BuyItemButton", p, {200.f, 70.f}, {0.f, -100.f}, "Images/UI/buttonGreen", "购买");
  auto* close = NSUIBuild::button("CloseButton", p, {56.f, 56.f}, {235.f, 170.f}, "Images/UI/close", "");
  auto* b = dynamic_cast<BoardBuyActivityTimes*>(root->addComponent(m.board));
  // Without a matching component the bare layout is returned, with no price and no working
  // buttons.
  if (!b) return root;
  // Has to be set before start() runs, which reads the counter through it; with a null member the
  // board would show the base price. The address stays valid because the table is a static that
  // never changes.
  b->member = &m;
  b->priceTxt_ = price;
  b->buyItemButton_ = buy;
  b->closeButton_ = close;
  b->bindButtons();
  return root;
}

const bool registered = [] {
  // Capturing `m` by reference is sound since buyPlaysMembers() returns a function-local static:
  // it is built on this first call, whatever the initialisation order, and outlives the closures'
  // use.
  for (const BuyPlaysMember& m : buyPlaysMembers())
    engine::Templates::shared().add(std::string(NSUICanvas::BoardFolder) + m.board,
                                    [&m](engine::Transform* parent) { return buildBoard(m, parent); });
  return true;
}();

}  // namespace

const std::vector<BuyPlaysMember>& buyPlaysMembers() {
  static const std::vector<BuyPlaysMember> members = {
      member<BuyActivityArcadeTimesWrapper>("BoardBuyActivityArcadeTimes", "activityArcadeBuyTimes"),
      member<BuyActivityChallengeRoundTimesWrapper>("BoardBuyActivityChallengeTimes", "activityChallengeRoundBuyTimes"),
      member<BuyActivityMemoryTimesWrapper>("BoardBuyActivityMemoryTimes", "activityMemoryBuyTimes"),
  };
  return members;
}

const BuyPlaysMember* buyPlaysMember(std::string_view board) {
  for (const auto& m : buyPlaysMembers())
    if (m.board == board) return &m;
  return nullptr;
}

int BoardBuyActivityTimes::priceFor(int costDiamond, int bought) {
  // With a base of 10, 0 bought gives 10, 3 give 10 + 3 * 10 = 40, and 7 are clamped to 4 and give
  // 50. A negative count is clamped to 0.
  return costDiamond + std::clamp(bought, 0, PriceSteps) * PriceStep;
}

int BoardBuyActivityTimes::boughtTimes() const {
  const auto player = GameManager::current()->playerData;
  if (!player || !member) return 0;
  try {
    // A counter that can't be read throws; it is logged and counted as 0, so the board still
    // opens, at the base price.
    return player->getValue<int>(member->counter);
  } catch (const std::exception& e) {
    engine::Log::warning("BoardBuyActivityTimes: {}", e.what());
    return 0;
  }
}

void BoardBuyActivityTimes::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardBuyActivityTimes> self(this);
  if (auto* b = closeButton_.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
  if (auto* b = buyItemButton_.get())
    b->onClick.addListener([self] {
      if (self) self->buyItemClick();
    });
}

void BoardBuyActivityTimes::start() {
  NSMaskBehaviour::start();
  currentDiamond = priceFor(costDiamond, boughtTimes());
  if (auto* t = priceTxt_.get()) t->setText(std::to_string(currentDiamond));
}

void BoardBuyActivityTimes::buyItemClick() {
  if (isBuyOK) return;
  isBuyOK = true;
  RoundScreens::tapSound();
  const auto player = GameManager::current()->playerData;
  // Compares with the price fixed in start(), the one on display, not a newly computed one.
  if (player && player->diamond >= currentDiamond) {
    startTask(buyItemClickIE());
    return;
  }
  // Released before the recharge board opens, so the player can press buy again after coming back.
  isBuyOK = false;
  if (NSUICanvas* ui = RoundScreens::canvas()) ui->showSingletonMessage(NSLocalize::localizeForCode(ShortageText));
  RoundScreens::openByName("BoardRecharge", true);
}

engine::Task BoardBuyActivityTimes::buyItemClickIE() {
  if (!member) {
    isBuyOK = false;
    co_return;
  }
  auto request = member->makeRequest();
  request_ = request;
  co_await request->sync();
  // Cleared before the error check, so a refused purchase leaves the board open and ready for
  // another try. Only an accepted one is synced to memory and closes the board.
  isBuyOK = false;
  if (request->hasServerError()) co_return;
  request->syncToMemory();
  NSUIExtend::CCClose(&transform());
}

void BoardBuyActivityTimes::closeClick() {
  RoundScreens::tapSound();
  NSUIExtend::CCClose(&transform());
}
