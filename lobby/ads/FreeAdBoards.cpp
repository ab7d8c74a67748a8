/*
 * Runs the two boards that trade watched videos for diamonds or energy. Both are built by one
 * layout function and share the flow in FreeAdBoard; a Kind constant supplies the counter, the
 * request records and the call that plays the video. On opening, a board registers for data
 * changes and loads its totals. A tap on the watch button sends the start request, and once the
 * server accepts it the counter is redrawn, onStarted runs and the video is played. The diamond
 * board also watches the player data for a gain and animates it.
 */
#include "lobby/ads/FreeAdBoards.h"

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/net/AdsRoutes.h"
#include "app/net/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/shop/ShopBoards.h"

ENGINE_REGISTER_COMPONENT(BoardFreeDiamond);
ENGINE_REGISTER_COMPONENT(BoardFreeEnergy);

namespace {
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

// A dimmed screen that closes, a panel with the title, the reward's picture, the count of videos
// watched, the watch button and close.
template <class B>
engine::SceneObject* buildBoard(engine::Transform* parent, const char* name, const char* title, const char* icon,
                                const char* caption) {
  engine::SceneObject* root = NSUIBuild::fill(name, parent);
  // The component goes on the root before the children are built, because their handles are stored
  // straight into its fields.
  auto* board = root->addComponent<B>();
  engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
  NSUIBuild::image(black, "Images/UI/mask");
  board->blackButton_ = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {480.f, 380.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  engine::Transform* p = &panel->transform();
  NSUIBuild::text(NSUIBuild::rect("Title", p, {400.f, 60.f}, {0.f, 140.f}), title, 34, Ink);
  NSUIBuild::image(NSUIBuild::rect("Icon", p, {96.f, 96.f}, {0.f, 50.f}), icon)->setRaycastTarget(false);
  NSUIBuild::text(NSUIBuild::rect("Hint", p, {400.f, 30.f}, {0.f, -20.f}), "每天可观看5次", 20, Ink);
  board->adTimesTxt_ = NSUIBuild::text(NSUIBuild::rect("adTimesTxt_", p, {200.f, 44.f}, {0.f, -60.f}), "", 30, Ink);
  board->buyButton_ =
      NSUIBuild::button("buyButton_", p, {200.f, 64.f}, {-110.f, -135.f}, "Images/UI/buttonGreen", caption, 24);
  board->closeButton_ =
      NSUIBuild::button("closeButton_", p, {200.f, 64.f}, {110.f, -135.f}, "Images/UI/buttonRed", "关闭", 24);
  // Bound here, once the three button handles are filled; the later call from start finds bound_
  // set and returns.
  board->bindButtons();
  return root;
}

engine::TemplateRegistration diamondTemplate(std::string(NSUICanvas::BoardFolder) + "BoardFreeDiamond",
                                             [](engine::Transform* parent) {
                                               return buildBoard<BoardFreeDiamond>(parent, "BoardFreeDiamond",
                                                                                   "免费钻石", "Images/UI/diamond",
                                                                                   "看视频");
                                             });

engine::TemplateRegistration energyTemplate(std::string(NSUICanvas::BoardFolder) + "BoardFreeEnergy",
                                            [](engine::Transform* parent) {
                                              engine::SceneObject* root = buildBoard<BoardFreeEnergy>(
                                                  parent, "BoardFreeEnergy", "免费体力", "Images/UI/energy", "看视频");
                                              // Offered only while no energy video has been watched today.
                                              root->getComponent<BoardFreeEnergy>()->buyButton_->setInteractable(false);
                                              return root;
                                            });

// Null while there is no player data, so callers test the result.
PlayerData* player() { return GameManager::current()->playerData.get(); }

// Gives the request classes one common function signature, so that a Kind can hold them as plain
// function pointers and the shared flow need not know the class.
template <class Record>
std::shared_ptr<SyncToMemoryObject> newRequest() {
  return std::make_shared<Record>();
}

// A board keeps a reference to its Kind, not a copy, so these constants live at namespace scope
// and outlast the boards.
const FreeAdBoard::Kind DiamondKind{&PlayerData::diamondAdTimes, &newRequest<LoadDiamondAdWrapper>,
                                    &newRequest<StartDiamondAdWrapper>, &GameManager::playAndloadRewardedDiamondNextAd};
const FreeAdBoard::Kind EnergyKind{&PlayerData::energyAdTimes, &newRequest<LoadEnergyAdWrapper>,
                                   &newRequest<StartEnergyAdWrapper>, &GameManager::playAndloadRewardedEnergyNextAd};

// One request record of a kind without request members: sent, and on success its totals copied.
engine::Task sendTotals(std::shared_ptr<SyncToMemoryObject> record, bool& ok) {
  // ok refers to a local of the awaiting coroutine, which stays alive while it waits. On a server
  // error syncToMemory is skipped and ok ends up false.
  co_await record->sync();
  ok = !record->hasServerError();
  if (ok) record->syncToMemory();
}
}  // namespace

// --- FreeAdBoard ---

void FreeAdBoard::bindButtons() {
  if (bound_) return;
  bound_ = true;
  ShopBoards::bind(closeButton_, this, &FreeAdBoard::closeClick);
  ShopBoards::bind(blackButton_, this, &FreeAdBoard::closeClick);
  ShopBoards::bind(buyButton_, this, &FreeAdBoard::buyClick);
}

void FreeAdBoard::listenAndLoad() {
  engine::Handle<FreeAdBoard> self(this);
  // The handle lets a notice that arrives after the board is gone be ignored. Registering before
  // the load is sent means that no change during the load is missed.
  listenerId_ = GameManager::current()->addEventListener([self] {
    if (self) self->onDataChanged();
  });
  startTask(loadServerDatas());
}

void FreeAdBoard::onDestroy() {
  // The manager may be gone before the board, so current() is asked for only while it is alive.
  if (listenerId_ >= 0 && GameManager::IsAlive()) GameManager::current()->removeEventListener(listenerId_);
  listenerId_ = -1;
}

void FreeAdBoard::refreshNumber() {
  // kind_.adTimes is a pointer to a PlayerData member, so the same line reads either counter: two
  // videos watched show as 2/5.
  if (PlayerData* p = player())
    if (engine::Text* t = adTimesTxt_.get()) t->setText(std::to_string(p->*kind_.adTimes) + "/5");
}

engine::Task FreeAdBoard::loadServerDatas() {
  // A load already under way makes a second call return without sending.
  if (isExeCheck) co_return;
  isExeCheck = true;
  bool ok = false;
  co_await sendTotals(kind_.newLoadRequest(), ok);
  if (ok) refreshNumber();
  isExeCheck = false;
}

void FreeAdBoard::buyClick() {
  if (isExe) return;
  // Set before the task starts and cleared at the end of startAd, so further taps during the
  // request are dropped, their sound included.
  isExe = true;
  GameManager::current()->playSoundEffect("Audio/tap_button");
  startTask(startAd());
}

engine::Task FreeAdBoard::startAd() {
  bool ok = false;
  co_await sendTotals(kind_.newStartRequest(), ok);
  // A refused start plays no video and leaves the counter as it was, but isExe is still cleared
  // below, so the player can tap again. onStarted has to run before the video, because the diamond
  // board takes its baseline there.
  if (ok) {
    refreshNumber();
    onStarted();
    (GameManager::current()->*kind_.playNextAd)();
  }
  isExe = false;
}

void FreeAdBoard::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUIExtend::CCClose(&transform());
}

// --- BoardFreeDiamond ---

BoardFreeDiamond::BoardFreeDiamond() : FreeAdBoard(DiamondKind) {}

void BoardFreeDiamond::start() {
  bindButtons();
  refreshNumber();
  listenAndLoad();
}

void BoardFreeDiamond::onStarted() {
  if (PlayerData* p = player()) oldDiamond = p->diamond;
}

void BoardFreeDiamond::onDataChanged() {
  PlayerData* p = player();
  if (!p) return;
  // With oldDiamond at 100 and 120 now held, 20 diamonds fly and oldDiamond becomes 120; the next
  // notice then gives a gain of 0 and returns.
  const int gain = p->diamond - oldDiamond;
  if (gain <= 0) return;
  GameManager* gm = GameManager::current();
  NSUICanvas* ui = gm->canvas();
  // The flight starts at the watch button, or at the board itself if the button is gone.
  engine::Transform* from = buyButton_ ? &buyButton_->transform() : &transform();
  gm->playAnimatorDiamond(from, gain, ui ? &ui->transform() : nullptr);
  // Each gain flies once: a later notice of the same reward finds nothing new.
  oldDiamond = p->diamond;
}

// --- BoardFreeEnergy ---

BoardFreeEnergy::BoardFreeEnergy() : FreeAdBoard(EnergyKind) {}

void BoardFreeEnergy::start() {
  bindButtons();
  listenAndLoad();
  PlayerData* p = player();
  // The template leaves the button off, so it stays off when there is no player data or the
  // counter is already above zero.
  if (p && p->energyAdTimes <= 0)
    if (engine::Button* b = buyButton_.get()) b->setInteractable(true);
  refreshNumber();
}
