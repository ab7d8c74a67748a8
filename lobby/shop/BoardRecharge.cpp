/*
 * Lists the diamond packs and carries a purchase from the tap to the flying diamonds. The board's
 * start chooses between pack rows and the bare free-diamond entry, and hands each row its pack and
 * the flight's target. A tapped row notes the diamonds held, shows the wait mask, hangs its
 * success handler on it and then starts the payment. When the mask reports success, the row
 * compares the new balance with the noted one and flies the difference.
 */
#include "lobby/shop/BoardRecharge.h"

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ShopRecords.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/shop/BoardPaymentMask.h"
#include "lobby/shop/ShopBoards.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardRecharge);
ENGINE_REGISTER_COMPONENT(BoardRechargeItem);

namespace {
// Also handed to fillRows by start. The row template is built 10 units lower than this, at 90.
constexpr float RowHeight = 100.f;
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

// A dimmed screen that closes, a panel with the packs, the free-diamond entries and close.
engine::TemplateRegistration rechargeTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardRecharge", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardRecharge", parent);
      auto* board = root->addComponent<BoardRecharge>();
      engine::Transform* p = board->buildFrame({600.f, 480.f}, "充值钻石", 185.f);
      board->buildList(p, {540.f, 300.f}, 15.f);
      board->buildButtons(p, "免费钻石", 130.f, -178.f);
      // Shown in place of adButton_ while recharge is closed.
      board->adButton2_ =
          NSUIBuild::button("adButton2_", p, {220.f, 64.f}, {-130.f, -178.f}, "Images/UI/buttonYellow", "免费钻石");
      board->bindButtons();
      return root;
    });

// A pack: its picture, diamonds and description, its price on the buy button.
engine::TemplateRegistration rechargeItemTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardRechargeItem", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect("BoardRechargeItem", parent, {520.f, RowHeight - 10.f});
      auto* row = root->addComponent<BoardRechargeItem>();
      engine::Transform* t = &root->transform();
      row->backgroundImg_ = NSUIBuild::image(root, "Images/UI/panel");
      row->selectImg_ = NSUIBuild::image(NSUIBuild::fill("selectImg_", t), "", engine::Color(1.f, 1.f, 0.6f, 0.4f));
      row->itemImg_ = NSUIBuild::image(NSUIBuild::rect("itemImg_", t, {80.f, 80.f}, {-190.f, 0.f}), "");
      NSUIBuild::image(NSUIBuild::rect("Diamond", t, {36.f, 36.f}, {-128.f, 12.f}), "Images/UI/diamond");
      row->numberTxt_ = NSUIBuild::text(NSUIBuild::rect("numberTxt_", t, {110.f, 40.f}, {-60.f, 12.f}), "", 28, Ink);
      row->memoTxt_ = NSUIBuild::text(NSUIBuild::rect("memoTxt_", t, {200.f, 30.f}, {-60.f, -24.f}), "", 20, Ink);
      engine::Button* buy =
          NSUIBuild::button("buyItemButton_", t, {150.f, 60.f}, {155.f, 0.f}, "Images/UI/buttonGreen", "");
      row->buyItemButton_ = buy;
      row->priceTxt_ = NSUIBuild::text(NSUIBuild::rect("priceTxt_", &buy->transform(), {140.f, 50.f}), "", 26);
      row->bindButtons();
      return root;
    });

GameManager* app() { return GameManager::IsAlive() ? GameManager::current() : nullptr; }
}  // namespace

bool BoardRecharge::isRechargeOpen() {
  GameManager* gm = app();
  return gm && gm->openState && gm->openState->rechargeState == ActivityState::Open;
}

// Gives the closed-state button the same handler as adClick, so it opens the same free-diamond
// board. adButton2_ has to be set by the time this runs.
void BoardRecharge::bindMore() { ShopBoards::bind(adButton2_, this, &BoardRecharge::adClick); }

void BoardRecharge::start() {
  bindButtons();
  // Receipts that the server has not taken yet go again first.
  if (GameManager* gm = app()) gm->resubmitAppleTransData();
  NSUICanvas* ui = RoundScreens::canvas();
  // A target assigned beforehand is kept; otherwise the flights aim at the canvas's own object.
  if (!diamondTrans_ && ui) diamondTrans_ = &ui->object();
  const bool open = isRechargeOpen();
  // Both buttons take their state from the one value read above, so exactly one of the two entries
  // is switched on.
  if (engine::Button* b = adButton_.get()) b->object().setActive(open);
  if (engine::Button* b = adButton2_.get()) b->object().setActive(!open);
  // While recharge is closed the table is not even read, and the board stays without rows.
  if (!open) return;
  engine::Transform* target = diamondTrans_ ? &diamondTrans_->transform() : nullptr;
  fillRows<BoardRechargeItem>(
      readTable<Recharge>("BoardRecharge"), 100.f, RowHeight,
      [target](BoardRechargeItem& row, const std::shared_ptr<Recharge>& pack) { row.LoadData(pack, target); });
}

void BoardRecharge::adClick() {
  RoundScreens::tapSound();
  RoundScreens::openByName("BoardFreeDiamond", true);
}

void BoardRechargeItem::bindRow() {
  ShopBoards::bind(buyItemButton_, this, &BoardRechargeItem::buyItemClick);
  if (engine::Image* s = selectImg_.get()) s->object().setActive(false);
}

// Fills the row from its pack. The target is kept as a handle to its object, not as the raw
// transform, because it is used only after a payment that may take minutes; if the object has gone
// by then, the handle reads as null. A null pack leaves the picture and texts as they were built.
void BoardRechargeItem::LoadData(std::shared_ptr<Recharge> recharge, engine::Transform* diamondTrans) {
  recharge_ = std::move(recharge);
  diamondTrans_ = diamondTrans ? &diamondTrans->object() : nullptr;
  if (!recharge_) return;
  if (engine::Image* i = itemImg_.get())
    if (NSUICanvas* ui = RoundScreens::canvas())
      if (auto sprite = ui->createSprite<Recharge>(std::to_string(recharge_->resId))) i->setSprite(sprite);
  if (engine::Text* t = priceTxt_.get()) t->setText(recharge_->priceMemo());
  if (engine::Text* t = numberTxt_.get()) t->setText(std::to_string(recharge_->diamond));
  if (engine::Text* t = memoTxt_.get()) t->setText(recharge_->memo());
}

void BoardRechargeItem::buyItemClick() {
  // Asked again on each tap, since the rows were made when the board opened and the state may have
  // changed since.
  if (!BoardRecharge::isRechargeOpen()) {
    ShopBoards::toast("充值正在维护，请稍后再试!");
    return;
  }
  GameManager* gm = app();
  if (!gm || !recharge_) return;
  // Has to be noted before the payment starts, as it is the base for the gain: 120 noted here and
  // 180 at success make a flight of 60.
  oldDiamond = ShopBoards::diamonds();
  // A mask still up from an earlier tap is used again; once it has been destroyed the handle is
  // empty and a new one is shown.
  if (!boardPaymentMask) {
    NSUICanvas* ui = RoundScreens::canvas();
    boardPaymentMask = ui ? ui->show<BoardPaymentMask>() : nullptr;
  }
  if (BoardPaymentMask* mask = boardPaymentMask.get()) {
    // The mask is a separate object and may outlive this row, so its callback holds a handle and
    // does nothing once the row is gone. It is set before the payment call so that no result can
    // arrive ahead of it.
    engine::Handle<BoardRechargeItem> self(this);
    mask->OnPaySuccess = [self] {
      if (self) self.get()->OnPaySuccess();
    };
  }
  gm->payment(std::to_string(recharge_->id()), recharge_->memo(), recharge_->name(), 0, 0);
}

// Measures the gain from the balance and not from the pack's diamond number, so the flight shows
// what really reached memory.
void BoardRechargeItem::OnPaySuccess() {
  RoundScreens::tapSound();
  GameManager* gm = app();
  const int gain = ShopBoards::diamonds() - oldDiamond;
  // A settlement was reported with "付费成功!" already; without a gain there is nothing to fly.
  if (!gm || gain <= 0) return;
  // Without a picture the flight starts at the row itself.
  engine::Image* from = itemImg_.get();
  gm->playAnimatorDiamond(from ? &from->transform() : &transform(), gain,
                          diamondTrans_ ? &diamondTrans_->transform() : nullptr);
}
