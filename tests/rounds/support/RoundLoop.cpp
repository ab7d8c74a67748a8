#include "tests/rounds/support/RoundLoop.h"

#include "app/errors/BoardServerBusy.h"
#include "app/net/LoginRecords.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/PlayerData.h"
#include "board/CoreGameManager.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "rounds/banners/RoundBanners.h"
#include "rounds/help/BoardHelp.h"
#include "rounds/help/BoardHelpOverlays.h"
#include "rounds/map/RoundBig.h"
#include "rounds/map/RoundInfo.h"
#include "rounds/map/RoundList.h"
#include "rounds/offers/BoardGameOverBuySteps.h"
#include "rounds/offers/BoardNoMoveConfirm.h"
#include "rounds/over/BoardRoundOver.h"
#include "rounds/start/BoardRoundNewOrOld.h"

namespace roundloop {

namespace {
bool boardIdle() {
  CoreGameManager* game = CoreGameManager::existing();
  return game && game->onAddCapsEndExed && game->touchEnable;
}
}  // namespace

bool RoundLoop::login(int gatePort, const std::string& device) {
  NSPomeloManager* client = NSPomeloManager::current();
  client->setCipherSettings(engine::Settings::shared().text("payloadDesKeyPrefix"),
                            engine::Settings::shared().text("payloadDesIV"));
  auto send = [this](NSAsyncNetEntity& r) {
    if (!r.async()) return false;
    return untilReply([&] { return !r.busy(); }) && !r.hasServerError();
  };
  auto openGate = [&] {
    client->ConnectGate("127.0.0.1", gatePort);
    frame();
    return untilReply([&] { return client->isConnectGateOK() && !client->busy(); });
  };
  if (!openGate()) return false;
  VisterData visitor;
  visitor.userIMEI = device;
  visitor.channelId = "1001";
  if (!send(visitor)) return false;
  gm_->user = std::make_shared<LoginUserData>();
  gm_->user->imei = device;
  gm_->user->channelId = "1001";
  gm_->user->cuid = visitor.cuid;
  gm_->user->areaId = 1;
  gm_->user->accountId = 1;
  if (!send(*gm_->user) || !openGate()) return false;
  auto player = std::make_shared<PlayerData>();
  if (!send(*player)) return false;
  gm_->playerData = player;
  gm_->loadLocalRecordsOfLogin();
  return true;
}

RoundInfo* RoundLoop::node(int round) const {
  RoundList* map = find<RoundList>();
  if (!map) return nullptr;
  for (int i = 0; i < static_cast<int>(map->roundBigs.size()); ++i)
    if (RoundBig* p = map->panel(i))
      if (RoundInfo* n = p->getRoundInfoByRound(round)) return n;
  return nullptr;
}

bool RoundLoop::startRound(int round) {
  BoardRoundNewOrOld* start = find<BoardRoundNewOrOld>();
  if (!start) {
    RoundInfo* n = nullptr;
    if (!until([&] { return (n = node(round)) != nullptr; }, 2.f)) return false;
    n->enterGameClick();
  }
  if (!until([&] { return (start = find<BoardRoundNewOrOld>()) != nullptr; }, 2.f)) return false;
  frame();
  start->newGameClick();
  if (!untilReply([&] { return gm_->CurrentSceneLevel() == NSSceneType::CoreGame && boardIdle(); })) return false;
  // The round's help board: its gate, then the taps it takes.
  for (int taps = 0; taps < 6; ++taps) {
    engine::Button* button = nullptr;
    if (auto* h = find<BoardHelp2>()) button = h->blackButton1_.get();
    if (auto* h = find<BoardHelp1>()) button = h->blackButton1_.get();
    if (auto* h = find<BoardHelp>()) button = h->nextButton_.get();
    if (!button) break;
    advance(1.1f);
    button->press();
    frame();
  }
  return until(boardIdle, 5.f);
}

bool RoundLoop::playUntilEnd(BoardBot& bot, int maxMoves) {
  auto ended = [this] {
    return find<BoardRoundBanner>() || find<BoardRoundOver>() || find<BoardGameOverBuySteps>() ||
           find<BoardNoMoveConfirm>();
  };
  // A request still under way shows the busy board, which takes the pointer: a person waits.
  auto quiet = [this] { return !NSPomeloManager::current()->busy() && !find<BoardServerBusy>(); };
  for (int move = 0; move < maxMoves; ++move) {
    if (ended()) return true;
    if (!untilReply(quiet)) return false;
    // A won move leaves the board untouchable while the win runs: its banner follows.
    CoreGameManager* game = CoreGameManager::existing();
    if (!game || !game->touchEnable) return until(ended, 5.f);
    // A person looks at the board a moment: the moves count that is due has run.
    if (!bot.waitForCount()) return until(ended, 5.f);
    if (ended()) return true;
    // A move that ends the round leaves the board untouchable: the bound stops the wait for it.
    if (!bot.playOne(1000) && !ended()) {
      // A request that began while the player looked (the busy board then takes the
      // pointer) leaves the move unplayed: wait for the reply and try again.
      if (!quiet()) {
        --move;
        continue;
      }
      if (!until(ended, 5.f)) return false;
    }
  }
  return ended();
}

}  // namespace roundloop
