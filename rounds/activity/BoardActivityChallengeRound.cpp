/*
 * Builds the challenge lobby and opens the start or rank board for the kind that was tapped. The
 * layout creates the six kind buttons hidden; loadActivityState asks the server for the open type,
 * and applyOpenType then reveals them and enables the pairs that isOpen allows. Taps go through
 * small per-kind handlers into playGame or openRank, which show a board and hand it the kind with
 * loadData. Several steps pair kinds with buttons by position, so the order classic, survival,
 * arcade has to match throughout.
 */
#include "rounds/activity/BoardActivityChallengeRound.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/records/TextRecords.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/BoardActivityChallengeRoundStart.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityChallengeRound);

namespace {

// The order matters twice: applyOpenType matches entry i with row i of its button table, and
// sendPendingResults uploads the kinds in this sequence.
constexpr SingleRoundType Kinds[] = {SingleRoundType::Classic, SingleRoundType::Survival, SingleRoundType::Arcade};

// The panel: the title, the plays counter, one column per kind (its start button over its rank
// button), rule below and the close button. The six kind buttons start hidden: the board shows
// them once the server has said which kinds are open.
const engine::TemplateRegistration lobbyTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityChallengeRound", [](engine::Transform* parent) {
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityChallengeRound", parent, {720.f, 480.f}, "极限挑战", {0.f, -10.f});
      engine::Transform* p = &s.panel->transform();
      engine::Image* bg =
          NSUIBuild::image(NSUIBuild::rect("BgImg", p, {660.f, 250.f}, {0.f, 10.f}), "Images/UI/panelDark");
      bg->setRaycastTarget(false);
      ActivityLayouts::line("Info", p, "二十关一局,看你能走多远", 24, {0.f, 165.f}, {620.f, 40.f});
      ActivityLayouts::playsCounter(ActivityLayouts::Plays::Challenge, p, {0.f, -160.f}, 5);
      struct Column {
        const char* name;
        const char* caption;
      };
      const Column columns[] = {{"Classic", "经典"}, {"Survival", "生存"}, {"Arcade", "限时"}};
      engine::Button* kinds[3] = {};
      engine::Button* ranks[3] = {};
      for (int i = 0; i < 3; ++i) {
        // The columns sit at x = -210, 0 and 210. With start buttons 170 wide, that leaves a gap
        // of 40 between neighbours.
        const float x = -210.f + 210.f * static_cast<float>(i);
        kinds[i] = NSUIBuild::button(std::string(columns[i].name) + "Button", p, {170.f, 90.f}, {x, 50.f},
                                     "Images/UI/buttonGreen", columns[i].caption, 32);
        ranks[i] = NSUIBuild::button(std::string(columns[i].name) + "RankButton", p, {130.f, 54.f}, {x, -50.f},
                                     "Images/UI/button", "排行", 22);
        kinds[i]->object().setActive(false);
        ranks[i]->object().setActive(false);
      }
      auto* rule = NSUIBuild::button("RuleButton", p, {120.f, 56.f}, {-250.f, -160.f}, "Images/UI/button", "规则", 22);
      engine::Button* close = ActivityLayouts::closeButton(p, {335.f, 225.f});
      auto* b = s.root->addComponent<BoardActivityChallengeRound>();
      b->blackButton_ = s.black;
      b->bgImg = bg;
      b->ruleButton_ = rule;
      // Index 0, 1 and 2 follow the columns array above. Reordering the columns without changing
      // these lines would tie a caption to another kind's handler.
      b->classicButton_ = kinds[0];
      b->survivalButton_ = kinds[1];
      b->arcadeButton_ = kinds[2];
      b->classicRankButton_ = ranks[0];
      b->survivalRankButton_ = ranks[1];
      b->arcadeRankButton_ = ranks[2];
      // The handles above must be set by now, because the binding works on the buttons they hold.
      b->bindButtons();
      // The close button is the backdrop's twin.
      engine::Handle<BoardActivityChallengeRound> self(b);
      close->onClick.addListener([self] {
        if (self) self->closeClick();
      });
      return s.root;
    });

}  // namespace

int BoardActivityChallengeRound::ruleId() const { return RuleMemo::Challenge; }

void BoardActivityChallengeRound::bindOwnButtons() {
  NSButtonBind::onTap(classicButton_, this, &BoardActivityChallengeRound::classicClick);
  NSButtonBind::onTap(survivalButton_, this, &BoardActivityChallengeRound::survivalClick);
  NSButtonBind::onTap(arcadeButton_, this, &BoardActivityChallengeRound::arcadeClick);
  NSButtonBind::onTap(classicRankButton_, this, &BoardActivityChallengeRound::classicRankClick);
  NSButtonBind::onTap(survivalRankButton_, this, &BoardActivityChallengeRound::survivalRankClick);
  NSButtonBind::onTap(arcadeRankButton_, this, &BoardActivityChallengeRound::arcadeRankClick);
}

void BoardActivityChallengeRound::closeClick() {
  RoundScreens::tapSound();
  GameManager* gm = GameManager::current();
  gm->playBackgroudMusic("Audio/seawave", 1.f);
  gm->resetLastShowBoard();
  // This override does not call the base version, so it has to close the board itself, after the
  // music and the last-shown board have been reset.
  NSUIExtend::CCClose(&transform());
}

void BoardActivityChallengeRound::shopClick() { RoundScreens::tapSound(); }

engine::Task BoardActivityChallengeRound::sendPendingResults() {
  // The upload has one busy flag for every kind: each kind's run starts after the previous one ended.
  GameManager* gm = GameManager::current();
  for (SingleRoundType kind : Kinds) co_await gm->saveActivityChallengeRoundRankDataToServer(kind);
}

engine::Task BoardActivityChallengeRound::loadActivityState() {
  auto request = std::make_shared<LoadActivityChallengeRoundWrapper>();
  stateRequest_ = request;
  co_await request->sync();
  // Leaving here skips applyOpenType, so after a failed first load the six buttons stay hidden, as
  // the layout left them.
  if (request->hasServerError()) co_return;
  request->syncToMemory();
  applyOpenType(request->challengeOpenType);
}

// Apart from the two special values, the open type names a single kind by number: the kind whose
// value equals it is open and the other two are not. The numbers of both enums therefore have to
// stay aligned, and a value matching no kind opens none.
bool BoardActivityChallengeRound::isOpen(ChallengeRoundOpenType openType, SingleRoundType kind) {
  if (openType == ChallengeRoundOpenType::AllOpen) return true;
  if (openType == ChallengeRoundOpenType::Close) return false;
  return static_cast<int>(openType) == static_cast<int>(kind);
}

void BoardActivityChallengeRound::applyOpenType(ChallengeRoundOpenType openType) {
  // The table holds pointers to the member handles, one row per kind with its start button first
  // and its rank button second. The rows must follow the order of Kinds.
  const engine::Handle<engine::Button>* pairs[3][2] = {{&classicButton_, &classicRankButton_},
                                                       {&survivalButton_, &survivalRankButton_},
                                                       {&arcadeButton_, &arcadeRankButton_}};
  for (int i = 0; i < 3; ++i) {
    const bool usable = isOpen(openType, Kinds[i]);
    for (const auto* h : pairs[i])
      if (engine::Button* b = h->get()) {
        // A closed kind is shown too, but cannot be tapped. Under Close all six buttons appear and
        // none is usable; under AllOpen all six are. The rank button follows its start button, so
        // a closed kind's ranking cannot be opened from here either.
        b->object().setActive(true);
        b->setInteractable(usable);
      }
  }
}

void BoardActivityChallengeRound::playGame(SingleRoundType kind) {
  RoundScreens::tapSound();
  // The tap sound comes before this check, so an ignored tap is still heard.
  if (isExe) return;
  isExe = true;
  NSUICanvas* ui = RoundScreens::canvas();
  // The number of plays left is not checked here. Without a canvas, or if the board cannot be
  // shown, nothing is loaded and the flag is cleared below, so the player can tap again.
  if (auto* start = ui ? ui->show<BoardActivityChallengeRoundStart>() : nullptr) start->loadData(kind);
  isExe = false;
}

void BoardActivityChallengeRound::openRank(SingleRoundType kind) {
  RoundScreens::tapSound();
  NSUICanvas* ui = RoundScreens::canvas();
  // One rank board class serves the three kinds, and loadData tells it which ranking to show, so
  // it has to follow the opening.
  if (auto* rank = ui ? ui->showScale<BoardActivityChallengeRoundRank>() : nullptr) rank->loadData(kind);
}
