/*
 * Builds the start board of a round and carries it from opening to the change of scene. loadData
 * stores the round that the later handlers read and fills the texts and booster toggles, while
 * start slides the panel in. New game checks the energy, awaits the server in a coroutine and
 * touches the game state only after an accepted reply; continue loads the scene at once. The two
 * paths differ in isLoadingData, which is false for a new game and true for a continued one. isExe
 * holds off a second start and isClose a second close.
 */
#include "rounds/start/BoardRoundNewOrOld.h"

#include <string>

#include "app/energy/ConsumeItemSlot.h"
#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/net/RoundRoutes.h"
#include "app/records/ClassicRound.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivitySlide.h"
#include "rounds/map/RoundInfo.h"
#include "rounds/start/BoardMoneyConsumeItem.h"
#include "rounds/start/BoardWithId.h"
#include "rounds/start/BoosterToggleRows.h"

ENGINE_REGISTER_COMPONENT(BoardRoundNewOrOld);

namespace {

const engine::Color Ink = engine::Color::bytes(70, 52, 30);
// Where the panel waits before it slides in: above the screen.
constexpr float RestingY = 700.f;
constexpr float PanelWidth = 600.f;

engine::Text* line(const char* name, engine::Transform* parent, int size, engine::Vector2 at,
                   engine::Vector2 box = {500.f, 40.f}) {
  engine::Text* t = NSUIBuild::text(NSUIBuild::rect(name, parent, box, at), "", size, Ink);
  t->setRaycastTarget(false);
  return t;
}

// The panel hangs below its slide point (local y 220 once in), so it stands in the middle of the
// screen: title, goal, best score, the booster toggles in two rows, new game with the energy
// picture, continue and rank.
const engine::TemplateRegistration startTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardRoundNewOrOld", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardRoundNewOrOld", parent);
      engine::Transform* r = &root->transform();
      engine::SceneObject* black = NSUIBuild::fill("BlackButton", r);
      NSUIBuild::image(black, "Images/UI/mask");
      auto* blackButton = black->addComponent<engine::Button>();
      engine::SceneObject* board = NSUIBuild::rect("Board", r, {10.f, 10.f}, {0.f, RestingY});
      engine::Transform* b = &board->transform();
      // The offset offsets the slide point: with the board at 220 the panel's centre lands at 220
      // - 215 = 5.
      engine::SceneObject* panel = NSUIBuild::rect("Panel", b, {PanelWidth, 560.f}, {0.f, -215.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::Transform* p = &panel->transform();
      engine::SceneObject* titleBar = NSUIBuild::rect("TitleBar", p, {300.f, 64.f}, {0.f, 265.f});
      NSUIBuild::image(titleBar, "Images/UI/panelTitle");
      engine::Text* title = NSUIBuild::text(NSUIBuild::rect("RoundTxt", &titleBar->transform(), {280.f, 56.f}), "", 30,
                                            engine::Color::white());
      engine::Text* goal = line("RoundInfoTxt", p, 26, {0.f, 195.f});
      engine::Text* score = line("ScoreTxt", p, 24, {0.f, 150.f});
      // The toggles get 600 - 80 = 520 of the panel's width. They are made here, with the board,
      // and stay without an item until loadData passes them on.
      std::vector<engine::Handle<BoardMoneyConsumeItem>> toggles =
          BoosterToggleRows::build(p, {0.f, 22.f}, PanelWidth - 80.f);
      auto* newGame =
          NSUIBuild::button("NewGameButton", p, {220.f, 64.f}, {0.f, -125.f}, "Images/UI/buttonGreen", "开始游戏");
      engine::Image* energy =
          NSUIBuild::image(NSUIBuild::rect("EnergyImg", p, {44.f, 44.f}, {-80.f, -125.f}), "Images/UI/energy");
      energy->setRaycastTarget(false);
      auto* cont =
          NSUIBuild::button("ContinueButton", p, {220.f, 64.f}, {0.f, -198.f}, "Images/UI/buttonYellow", "继续游戏");
      engine::SceneObject* rankInfo = NSUIBuild::rect("RankInfo", p, {200.f, 60.f}, {200.f, -198.f});
      auto* rank = NSUIBuild::button("RankButton", &rankInfo->transform(), {120.f, 52.f}, {0.f, 0.f},
                                     "Images/UI/button", "排行", 22);
      auto* close = NSUIBuild::button("CloseButton", p, {56.f, 56.f}, {285.f, 265.f}, "Images/UI/close", "");
      auto* s = root->addComponent<BoardRoundNewOrOld>();
      s->blackButton_ = blackButton;
      s->board_ = board;
      s->roundTxt_ = title;
      s->roundInfoTxt_ = goal;
      s->scoreTxt_ = score;
      s->items = std::move(toggles);
      s->newGameButton_ = newGame;
      s->energyImg_ = energy;
      s->continueButton_ = cont;
      s->rankInfo = rankInfo;
      s->rankButton_ = rank;
      s->closeButton_ = close;
      // Hidden until the slide-in ends; start shows it and closeClick hides it again.
      rankInfo->setActive(false);
      s->bindButtons();
      return root;
    });

// The cast cuts toward zero, so 1234.9 reads 1234. Passing the float itself to std::to_string
// would print six decimals.
std::string scoreText(float score) {
  // Scores are whole points; a stored fraction is cut, as the server keeps them.
  return std::to_string(static_cast<long long>(score));
}

}  // namespace

void BoardRoundNewOrOld::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardRoundNewOrOld> self(this);
  // Each listener keeps its own copy of the handle and of the method pointer, so it does not
  // depend on this function's locals, and a click after the board is gone does nothing.
  auto bind = [&self](engine::Button* b, void (BoardRoundNewOrOld::*handler)()) {
    if (b)
      b->onClick.addListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(closeButton_.get(), &BoardRoundNewOrOld::closeClick);
  bind(blackButton_.get(), &BoardRoundNewOrOld::closeClick);
  bind(continueButton_.get(), &BoardRoundNewOrOld::continueClick);
  bind(newGameButton_.get(), &BoardRoundNewOrOld::newGameClick);
  bind(rankButton_.get(), &BoardRoundNewOrOld::rankClick);
}

std::string BoardRoundNewOrOld::goalText(const std::string& memo, const std::string& reachParameter1) {
  std::string out = memo;
  // The search resumes behind the inserted text, so a parameter that itself holds "%d" cannot loop
  // forever. With "Get %d of %d" and "500", the first marker at 4 is replaced, the search goes on
  // from 7, finds the next at 11 and ends with "Get 500 of 500".
  for (size_t at = out.find("%d"); at != std::string::npos; at = out.find("%d", at + reachParameter1.size()))
    out.replace(at, 2, reachParameter1);
  return out;
}

void BoardRoundNewOrOld::loadData(std::shared_ptr<ClassicRound> round) {
  classicRound_ = std::move(round);
  // A null round is stored all the same, but the texts, buttons and toggles stay as they were; the
  // handlers that need an id test for it themselves.
  if (!classicRound_) return;
  GameManager* gm = GameManager::current();
  const int id = classicRound_->id();
  if (auto* t = roundTxt_.get()) t->setText(RoundInfo::titleOf(id));
  if (auto* t = roundInfoTxt_.get()) t->setText(goalText(classicRound_->memo(), classicRound_->reachParameter1));
  std::string best = "1000";
  if (auto player = gm->playerData) {
    auto it = player->serverRoundDatas.find(id);
    // The entry may be missing or hold a null row; in both cases the preset text stays.
    if (it != player->serverRoundDatas.end() && it->second) best = scoreText(it->second->score);
  }
  if (auto* t = scoreTxt_.get()) t->setText(best);
  // Continue is offered only when the game manager has data for this round, while new game is
  // shown in either case.
  if (auto* c = continueButton_.get()) c->object().setActive(gm->isHasRoundData(id));
  if (auto* n = newGameButton_.get()) n->object().setActive(true);
  gm->resetConsumeItemIsUse();
  std::vector<ConsumeItemSlot*> slots;
  // A toggle that no longer exists gives a null entry instead of being left out, so the slots keep
  // the order and positions of items.
  for (auto& h : items) slots.push_back(h.get());
  gm->setBoardMoneyConsumeItemCount(slots);
}

void BoardRoundNewOrOld::start() {
  engine::Handle<BoardRoundNewOrOld> self(this);
  // The slide can outlast the board, so the callback goes through a handle rather than this.
  ActivitySlide::slideIn(board_.get(), [self] {
    if (self)
      if (auto* info = self->rankInfo.get()) info->setActive(true);
  });
}

void BoardRoundNewOrOld::newGameClick() {
  if (isExe) return;
  // Set before the request goes out, so a second tap during the wait cannot start the round twice.
  // It is cleared when the energy is too low or the server refuses; after an accepted start it
  // stays set.
  isExe = true;
  GameManager* gm = GameManager::current();
  auto player = gm->playerData;
  // The comparison is strict: energy 5 starts the round, while energy 4 opens the energy board. A
  // missing player or an energy still at its default value counts as too low.
  if (player && player->energy != NSObj::default_value && player->energy > MinEnergy) {
    gm->playSoundEffect("Audio/tap_button");
    startTask(startRound());
    return;
  }
  if (NSUICanvas* ui = gm->canvas())
    if (engine::Component* energy = ui->show(std::string_view("BoardEnergy")))
      NSUIExtend::CCShow(&energy->transform(), true);
  isExe = false;
}

engine::Task BoardRoundNewOrOld::startRound() {
  GameManager* gm = GameManager::current();
  const std::vector<int> ids = gm->getConsumeItemUse();
  // The rows the ids were taken from: armed again when the server refuses the start, so the marks
  // that still pulse tell the truth and the next start sends them.
  std::vector<std::shared_ptr<ConsumeItem>> taken;
  // A copy of the list, not a reference: it keeps the rows alive and the selection unchanged if
  // the player's list changes while the request is awaited.
  if (gm->playerData) taken.assign(gm->playerData->useItemList.begin(), gm->playerData->useItemList.end());
  auto request = std::make_shared<StartAdventureRoundWrapper>();
  request->useItemIds = ids;
  // Stored before the await, so startRequest() can already reach the request while its reply is
  // pending.
  startRequest_ = request;
  co_await request->sync();
  // A refusal leaves before anything below runs, so the game round, the remembered stars and the
  // game data stay untouched and the player can try again.
  if (request->hasServerError()) {
    for (auto& row : taken)
      if (row) row->isUse = true;
    isExe = false;
    co_return;
  }
  request->syncToMemory();
  // Without a loaded round the id falls back to 0.
  const int id = classicRound_ ? classicRound_->id() : 0;
  gm->isLoadingData = false;
  gm->gameRound = id;
  if (gm->playerData) gm->oldPlayerDataStars = gm->playerData->stars;
  gm->clearGameData(id);
  NSUICanvas* ui = gm->canvas();
  engine::Image* energy = energyImg_.get();
  // The flight is aimed at the energy picture, or at the board itself when that picture is gone.
  gm->playAnimatorEnergy(ui ? &ui->transform() : nullptr, energy ? &energy->transform() : &transform());
}

void BoardRoundNewOrOld::continueClick() {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/tap_button");
  // Has to be set before the scene is loaded; startRound clears the same flag for a fresh game.
  gm->isLoadingData = true;
  gm->LoadSceneLevel(NSSceneType::CoreGame);
}

void BoardRoundNewOrOld::rankClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUICanvas* ui = GameManager::current()->canvas();
  engine::Component* rank = ui ? ui->show(std::string_view("BoardRoundRank")) : nullptr;
  if (!rank) return;
  NSUIExtend::CCShow(&rank->transform(), true);
  // The board is opened by name, so its type is not known here. One without the id interface stays
  // open but gets no round.
  if (auto* filled = dynamic_cast<BoardWithId*>(rank))
    if (classicRound_) filled->LoadData(classicRound_->id());
}

void BoardRoundNewOrOld::closeClick() {
  // The close button and the dark background share this handler. The flag is never cleared, so a
  // second tap during the slide cannot close the board twice.
  if (isClose) return;
  isClose = true;
  GameManager::current()->playSoundEffect("Audio/tap_button");
  engine::SceneObject* panel = board_.get();
  if (!panel) {
    NSUIExtend::CCClose(&transform());
    return;
  }
  engine::Handle<BoardRoundNewOrOld> self(this);
  // The board closes only when the slide has ended; closing it at once would cut the movement
  // short. Without a panel there is nothing to slide, so the branch above closes directly.
  ActivitySlide::slideOut(panel, [self] {
    if (!self) return;
    if (auto* info = self->rankInfo.get()) info->setActive(false);
    NSUIExtend::CCClose(&self->transform());
  });
}
