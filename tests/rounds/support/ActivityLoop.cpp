#include "tests/rounds/support/ActivityLoop.h"

#include <vector>

#include "app/net/NSPomeloManager.h"
#include "app/records/ClassicRound.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/ui/Button.h"
#include "rounds/activity/BoardActivityArcadeRound.h"
#include "rounds/activity/BoardActivityArcadeRoundScore.h"
#include "rounds/activity/BoardActivityArcadeRoundStart.h"
#include "rounds/activity/BoardActivityArcadeRoundTimeup.h"
#include "rounds/activity/BoardActivityMemoryRound.h"
#include "rounds/activity/BoardActivityMemoryRoundStart.h"
#include "rounds/activity/BoardActivityRoundOver.h"
#include "rounds/activity/BoardActivityRoundStartMemory.h"
#include "rounds/activity/BtnActivity.h"
#include "rounds/banners/RoundBanners.h"
#include "rounds/offers/BoardNoMoveConfirm.h"
#include "rounds/start/BoardMoneyConsumeItem.h"

namespace activityloop {

namespace {

bool boardTakesTaps() {
  CoreGameManager* game = CoreGameManager::existing();
  return game && game->onAddCapsEndExed && game->touchEnable;
}

}  // namespace

bool ActivityLoop::tapLobbyButton(const char* name) {
  // The button answers once its behaviour has started (it binds the tap on its first frame).
  BtnActivity* behaviour = nullptr;
  const bool ready = loop_.until(
      [&] {
        engine::SceneObject* o = engine::SceneObject::find(name);
        behaviour = o ? o->getComponent<BtnActivity>() : nullptr;
        return behaviour && behaviour->button;
      },
      2.f);
  if (!ready) return false;
  behaviour->button->press();
  loop_.frame();
  return true;
}

template <class Board>
Board* ActivityLoop::lobbyBoard() {
  Board* board = nullptr;
  const bool ready = loop_.untilReply([&] {
    board = loop_.find<Board>();
    return board && board->loadRuns() > 0 && !board->isExeCheck && !NSPomeloManager::current()->busy();
  });
  return ready ? board : nullptr;
}

BoardActivityArcadeRound* ActivityLoop::openArcade() {
  return tapLobbyButton("ActivityArcadeButton") ? arcadeBoard() : nullptr;
}
BoardActivityMemoryRound* ActivityLoop::openMemory() {
  return tapLobbyButton("ActivityMemoryButton") ? memoryBoard() : nullptr;
}
BoardActivityArcadeRound* ActivityLoop::arcadeBoard() { return lobbyBoard<BoardActivityArcadeRound>(); }
BoardActivityMemoryRound* ActivityLoop::memoryBoard() { return lobbyBoard<BoardActivityMemoryRound>(); }

bool ActivityLoop::startArcade(int boosters) {
  BoardActivityArcadeRound* lobby = loop_.find<BoardActivityArcadeRound>();
  if (!lobby) return false;
  lobby->playButton_->press();
  BoardActivityArcadeRoundStart* start = nullptr;
  if (!loop_.until([&] { return (start = loop_.find<BoardActivityArcadeRoundStart>()) != nullptr; }, 1.f)) return false;
  // The panel slides in; a person taps once it stands.
  loop_.advance(0.5f);
  for (int i = 0; i < boosters && i < static_cast<int>(start->items.size()); ++i)
    if (BoardMoneyConsumeItem* toggle = start->items[static_cast<size_t>(i)].get()) toggle->useItemButton_->press();
  start->newGameButton_->press();
  return loop_.untilReply([&] { return gm_->CurrentSceneLevel() == NSSceneType::CoreGame && boardTakesTaps(); });
}

bool ActivityLoop::playArcade(BoardBot& bot, int maxMoves) {
  // The banner gives way to the score board 2 s after it opens: either tells that time is up.
  auto timeUp = [this] {
    return loop_.find<BoardActivityArcadeRoundTimeup>() != nullptr ||
           loop_.find<BoardActivityArcadeRoundScore>() != nullptr;
  };
  auto quiet = [] { return !NSPomeloManager::current()->busy(); };
  // 60 s on the clock, and 10 s more for each clock bonus removed.
  const double end = loop_.simulatedSeconds() + MaxRoundSeconds;
  int moves = 0;
  while (!timeUp() && moves < maxMoves && loop_.simulatedSeconds() < end) {
    CoreGameManager* game = CoreGameManager::existing();
    if (!game) return false;
    // Time ran out: the banner comes at once, or when the running move has settled.
    if (game->activityEnded) break;
    // A board without a move asks; quitting ends the arcade round at once.
    if (auto* ask = loop_.find<BoardNoMoveConfirm>()) {
      loop_.frame();
      ask->quitButton_->press();
      continue;
    }
    if (!quiet() || !game->touchEnable || !bot.settled()) {
      loop_.serverFrame();
      continue;
    }
    // A person looks at the board a moment: the moves count that is due has run.
    if (!bot.waitForCount()) continue;
    // A move the clock runs out in never settles for the bot (touch stays off): a short bound.
    ++moves;
    if (bot.playOne(MoveSteps) || game->activityEnded) continue;
    // No swap makes a line: a special cap is tapped, else the clock runs on.
    const std::vector<CapPosition> specials = bot.specialCells();
    if (!specials.empty())
      bot.playTap(specials.front(), MoveSteps);
    else
      loop_.frame();
  }
  return loop_.until(timeUp, 5.f);
}

BoardActivityArcadeRoundScore* ActivityLoop::arcadeScore() {
  BoardActivityArcadeRoundScore* score = nullptr;
  const bool shown = loop_.untilReply([&] {
    score = loop_.find<BoardActivityArcadeRoundScore>();
    return score && score->uploaded() && score->okButton_->object().activeSelf();
  });
  return shown ? score : nullptr;
}

bool ActivityLoop::startMemory(int roundId) {
  BoardActivityMemoryRound* map = loop_.find<BoardActivityMemoryRound>();
  if (!map) return false;
  BoardActivityMemoryRoundItem* node = nullptr;
  for (auto& n : map->roundItems)
    if (n && n->classicRound_ && n->classicRound_->id() == roundId) node = n.get();
  if (!node) return false;
  node->notPassBtn_->press();
  BoardActivityMemoryRoundStart* start = nullptr;
  if (!loop_.until([&] { return (start = loop_.find<BoardActivityMemoryRoundStart>()) != nullptr; }, 1.f)) return false;
  loop_.advance(0.5f);
  start->newGameButton_->press();
  BoardActivityRoundStartMemory* intro = nullptr;
  if (!loop_.untilReply([&] {
        return gm_->CurrentSceneLevel() == NSSceneType::CoreGame &&
               (intro = loop_.find<BoardActivityRoundStartMemory>()) != nullptr;
      }))
    return false;
  loop_.advance(0.5f);
  intro->okButton_->press();
  return loop_.until(boardTakesTaps, 10.f);
}

bool ActivityLoop::playMemory(int maxPairs) {
  auto ended = [this] { return loop_.find<BoardRoundBanner>() != nullptr; };
  for (int pair = 0; pair < maxPairs && !ended(); ++pair) {
    CoreGameManager* game = CoreGameManager::existing();
    if (!game || !loop_.until(boardTakesTaps, 5.f)) break;
    std::vector<Cap*> caps;
    game->saveData->capDic.forEach([&caps](const std::string&, const engine::Handle<Cap>& c) {
      if (c && c->isEnableClick) caps.push_back(c.get());
    });
    Cap* a = nullptr;
    Cap* b = nullptr;
    for (size_t i = 0; i < caps.size() && !b; ++i)
      for (size_t j = i + 1; j < caps.size() && !b; ++j)
        if (caps[i]->surfaceColor == caps[j]->surfaceColor) {
          a = caps[i];
          b = caps[j];
        }
    if (!b) break;
    engine::Handle<Cap> second(b);
    game->flipCap(a);
    loop_.frame();
    if (second) game->flipCap(second.get());
    // The pair is judged 0.23 s after the second tap, leaves, and the board settles.
    loop_.until([&] { return ended() || (boardTakesTaps() && game->currentCheckedCapIndexer == 0); }, 5.f);
  }
  return loop_.until(ended, 5.f);
}

BoardActivityRoundOver* ActivityLoop::memoryResult() {
  BoardActivityRoundOver* over = nullptr;
  const bool shown = loop_.untilReply([&] {
    over = loop_.find<BoardActivityRoundOver>();
    return over && over->returnButton_->object().activeSelf();
  });
  return shown ? over : nullptr;
}

}  // namespace activityloop
