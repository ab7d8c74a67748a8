/*
 * Builds the arcade lobby and turns a tap on play into a start board holding a drawn round.
 * playClick checks the plays left, reads the arcade chapter, draws an id from its range, reads
 * that round from the chapter's table and passes the row to BoardActivityArcadeRoundStart. A step
 * that fails leaves the lobby open with nothing started. The two server tasks are separate from
 * this path: one sends pending scores, the other copies the arcade state into memory.
 */
#include "rounds/activity/BoardActivityArcadeRound.h"

#include <exception>
#include <functional>
#include <string>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/ClassicRound.h"
#include "app/records/RoundChapters.h"
#include "app/records/TextRecords.h"
#include "board/BoardRandom.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/BoardActivityArcadeRoundStart.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityArcadeRound);

namespace {

// The panel: the title, a picture, the plays counter, play, rule and rank, and the close button.
const engine::TemplateRegistration lobbyTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityArcadeRound", [](engine::Transform* parent) {
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityArcadeRound", parent, {640.f, 440.f}, "街机挑战", {0.f, -10.f});
      engine::Transform* p = &s.panel->transform();
      engine::Image* bg =
          NSUIBuild::image(NSUIBuild::rect("BgImg", p, {560.f, 150.f}, {0.f, 110.f}), "Images/UI/panelDark");
      bg->setRaycastTarget(false);
      ActivityLayouts::line("Info", &bg->object().transform(), "60秒内尽量得分", 28, {0.f, 0.f}, {520.f, 60.f},
                            engine::Color::white());
      ActivityLayouts::playsCounter(ActivityLayouts::Plays::Arcade, p, {0.f, 0.f}, 5);
      auto* play = NSUIBuild::button("PlayButton", p, {220.f, 72.f}, {0.f, -90.f}, "Images/UI/buttonGreen", "开始");
      auto* rule = NSUIBuild::button("RuleButton", p, {120.f, 56.f}, {-200.f, -158.f}, "Images/UI/button", "规则", 22);
      auto* rank = NSUIBuild::button("RankButton", p, {120.f, 56.f}, {200.f, -158.f}, "Images/UI/button", "排行", 22);
      engine::Button* close = ActivityLayouts::closeButton(p, {295.f, 205.f});
      auto* b = s.root->addComponent<BoardActivityArcadeRound>();
      b->blackButton_ = s.black;
      b->bgImg = bg;
      b->playButton_ = play;
      b->ruleButton_ = rule;
      b->rankButton_ = rank;
      // Called after the handles are filled, because bindOwnButtons adds no listener for a play
      // button that is not set yet.
      b->bindButtons();
      // The close button is the backdrop's twin.
      engine::Handle<BoardActivityArcadeRound> self(b);
      // The listener holds a handle rather than a bare pointer, so a tap after the board is gone
      // does nothing.
      close->onClick.addListener([self] {
        if (self) self->closeClick();
      });
      return s.root;
    });

// Runs `read` and turns a thrown std::exception into a logged null. A bad table row therefore
// cannot leave playClick early, which would skip the line that clears isExe and block later taps.
template <class T>
std::shared_ptr<T> rowOrNull(const char* what, int id, const std::function<std::shared_ptr<T>()>& read) {
  try {
    return read();
  } catch (const std::exception& e) {
    engine::Log::error("BoardActivityArcadeRound::playClick: no {} {}: {}", what, id, e.what());
    return nullptr;
  }
}

}  // namespace

int BoardActivityArcadeRound::ruleId() const { return RuleMemo::Arcade; }

void BoardActivityArcadeRound::bindOwnButtons() {
  engine::Handle<BoardActivityArcadeRound> self(this);
  if (auto* b = playButton_.get())
    b->onClick.addListener([self] {
      if (self) self->playClick();
    });
}

engine::Task BoardActivityArcadeRound::sendPendingResults() {
  return GameManager::current()->saveActivityArcadeRankDataToServer();
}

engine::Task BoardActivityArcadeRound::loadActivityState() {
  auto request = std::make_shared<LoadActivityArcadeWrapper>();
  // Stored before the wait, so stateRequest() already returns this request while it is running.
  // The local pointer keeps it alive for the coroutine even if the member is replaced meanwhile.
  stateRequest_ = request;
  co_await request->sync();
  // On a server error the totals in memory stay as they were.
  if (!request->hasServerError()) request->syncToMemory();
}

int BoardActivityArcadeRound::drawRound(int startRound, int endRound) {
  if (startRound > endRound) {
    engine::Log::error("BoardActivityArcadeRound::drawRound: empty range {}..{}", startRound, endRound);
    return 0;
  }
  // The upper bound passed on is exclusive, hence the + 1: for 5..7 the call is range(5, 8), which
  // can give 5, 6 or 7, and for 5..5 it gives 5.
  return BoardRandom::range(startRound, endRound + 1);
}

void BoardActivityArcadeRound::playClick() {
  RoundScreens::tapSound();
  GameManager* gm = GameManager::current();
  auto player = gm->playerData;
  // The count is only checked here. The play itself is spent by the start board's request, so
  // opening and closing that board costs nothing.
  if (!player || player->activityArcadeTimes <= 0) {
    RoundScreens::openByName("BoardBuyActivityArcadeTimes", true);
    return;
  }
  if (isExe) return;
  isExe = true;
  auto chapter = rowOrNull<ClassicRoundBig>("chapter", ClassicRoundBig::ActivityArcadeId, [] {
    return NSEntityFactory::create<ClassicRoundBig>(ClassicRoundBig::ActivityArcadeId);
  });
  // 0 stands for both a missing chapter and an empty range, and either one skips the round lookup
  // below.
  const int id = chapter ? drawRound(chapter->startRound, chapter->endRound) : 0;
  std::shared_ptr<ClassicRound> row;
  if (chapter && id != 0) {
    const std::string table = "Data/Tables/" + chapter->roundPath;
    row =
        rowOrNull<ClassicRound>("round", id, [id, table] { return NSEntityFactory::create<ClassicRound>(id, table); });
  }
  if (row) {
    NSUICanvas* ui = RoundScreens::canvas();
    // The board is shown first and filled afterwards, since loadData needs the live component that
    // show returns.
    if (auto* start = ui ? ui->show<BoardActivityArcadeRoundStart>() : nullptr) start->loadData(row);
  }
  isExe = false;
}
