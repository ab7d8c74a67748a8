/*
 * Runs the start of an arcade round from the filled board to the flight into the scene. The lobby
 * calls loadData with the drawn round, which sets the goal line and prepares the booster slots. A
 * tap on new game then starts startRound, which sends the armed booster ids and waits for the
 * reply. A refusal restores the boosters and frees the button; an accepted start passes on the
 * round id and launches the token.
 */
#include "rounds/activity/BoardActivityArcadeRoundStart.h"

#include <string>

#include "app/energy/ConsumeItemSlot.h"
#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/ClassicRound.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/start/BoardMoneyConsumeItem.h"
#include "rounds/start/BoosterToggleRows.h"

ENGINE_REGISTER_COMPONENT(BoardActivityArcadeRoundStart);

namespace {

// Shared by the panel and the booster rows, which get 80 less than the panel: 520.
constexpr float PanelWidth = 600.f;

const engine::TemplateRegistration startTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityArcadeRoundStart", [](engine::Transform* parent) {
      engine::SceneObject* board = nullptr;
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityArcadeRoundStart", parent, {PanelWidth, 500.f}, "街机挑战", {}, &board);
      engine::Transform* p = &s.panel->transform();
      engine::Text* goal = ActivityLayouts::line("RoundInfoTxt", p, "", 26, {0.f, 165.f});
      // Two rows of booster toggles, one toggle for every coin-shop booster.
      std::vector<engine::Handle<BoardMoneyConsumeItem>> toggles =
          BoosterToggleRows::build(p, {0.f, 22.f}, PanelWidth - 80.f);
      auto* newGame =
          NSUIBuild::button("NewGameButton", p, {220.f, 72.f}, {0.f, -160.f}, "Images/UI/buttonGreen", "开始游戏");
      engine::Image* token = ActivityStartBoard::playToken(p, {-80.f, -160.f});
      auto* b = s.root->addComponent<BoardActivityArcadeRoundStart>();
      b->items = std::move(toggles);
      b->attach(s, board, goal, newGame, token, {275.f, 250.f});
      return s.root;
    });

}  // namespace

void BoardActivityArcadeRoundStart::loadData(std::shared_ptr<ClassicRound> round) {
  classicRound_ = std::move(round);
  // A null round is still stored, which clears an earlier one, but the goal line and the boosters
  // are left untouched.
  if (!classicRound_) return;
  showGoal(*classicRound_);
  GameManager* gm = GameManager::current();
  // The use marks are reset before the slots are filled, so the board does not open with boosters
  // armed earlier.
  gm->resetConsumeItemIsUse();
  std::vector<ConsumeItemSlot*> slots;
  for (auto& h : items) slots.push_back(h.get());
  gm->setBoardMoneyConsumeItemCount(slots);
}

void BoardActivityArcadeRoundStart::newGameClick() {
  // Set until the server refuses. After an accepted start it stays set, so further taps cannot
  // send a second request while the token flies.
  if (isExe) return;
  isExe = true;
  GameManager::current()->playSoundEffect("Audio/tap_button");
  startTask(startRound());
}

engine::Task BoardActivityArcadeRoundStart::startRound() {
  GameManager* gm = GameManager::current();
  const std::vector<int> ids = gm->getConsumeItemUse();
  // The rows the ids were taken from: armed again when the server refuses the start, as the
  // adventure start board does, so the marks that still pulse tell the truth.
  std::vector<std::shared_ptr<ConsumeItem>> taken;
  // Copied before the wait, so a change to useItemList during the request does not alter which
  // rows are armed again. The shared pointers also keep those rows alive.
  if (gm->playerData) taken.assign(gm->playerData->useItemList.begin(), gm->playerData->useItemList.end());
  auto request = std::make_shared<StartActivityArcadeRoundWrapper>();
  request->useItemIds = ids;
  startRequest_ = request;
  co_await request->sync();
  if (!accepted(*request)) {
    for (auto& row : taken)
      if (row) row->isUse = true;
    isExe = false;
    co_return;
  }
  gm->isLoadingData = false;
  // Set before the flight, which leads into the round's scene. It is 0 when loadData was given no
  // round.
  gm->gameRound = classicRound_ ? classicRound_->id() : 0;
  flyToken(&GameManager::playAnimatorActivityArcadeTimes);
}
