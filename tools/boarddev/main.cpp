// Development launcher of the board game, not a product screen: starts a round
// of the built-in tables with a given seed, so a board can be looked at and
// played as the tests see it. With --resume the round is rebuilt from its saved
// record (as the board-game scene does when the round screens ask to continue)
// instead of being filled anew, and the window says so. The H key asks for the hint.
// With --gate the launcher first logs in as a visitor of this device at the local
// server's gate (127.0.0.1), so the item bar shows the account's items and uses them
// through the server; --booster puts a booster of the coin shop into the round (as the
// round start board arms it), and --tap-item taps that item's cell of the bar once the
// board is filled.
//   board-dev [--round N] [--seed S] [--resume] [--headless] [--frames N] [--screenshot FILE]
//             [--gate PORT] [--booster ID]... [--tap-item ID] [--help]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "app/net/LoginRecords.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardLayers.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/CoreGameManager.h"
#include "board/CoreGameScene.h"
#include "board/items/BoardConsumeItem.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/sdl/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"

#include <SDL.h>

namespace {
const char* const kUsage =
    "usage: board-dev [--round N] [--seed S] [--resume] [--headless] [--frames N] [--screenshot FILE]\n"
    "                 [--gate PORT] [--booster ID]... [--tap-item ID] [--help]\n";

struct Options {
  bool help = false;
  int round = 1;
  unsigned long long seed = 1;
  bool headless = false;
  bool resume = false;
  int frames = 0;
  std::string screenshot;
  int gate = 0;
  std::vector<int> boosters;
  int tapItem = 0;
};

// A line across the top of the board naming where the board came from.
void showPath(engine::SceneObject* canvas, const std::string& text) {
  if (!canvas) return;
  auto* obj = engine::SceneObject::create("ResumePath", &canvas->transform());
  auto* t = obj->addComponent<engine::Text>();
  t->rectTransform().setSizeDelta({600.f, 40.f});
  t->transform().setLocalPosition({0.f, 520.f, 0.f});
  t->setFontSize(24);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  t->setRaycastTarget(false);
  t->setText(text);
}

bool number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    long long v = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--resume") {
      o.resume = true;
    } else if ((a == "--round" || a == "--seed" || a == "--frames" || a == "--gate" || a == "--booster" ||
                a == "--tap-item") &&
               i + 1 < argc && number(argv[i + 1], v) && v >= 0 && v <= 0x7fffffff) {
      ++i;
      if (a == "--round") o.round = static_cast<int>(v);
      if (a == "--seed") o.seed = static_cast<unsigned long long>(v);
      if (a == "--frames") o.frames = static_cast<int>(v);
      if (a == "--gate") o.gate = static_cast<int>(v);
      if (a == "--booster") o.boosters.push_back(static_cast<int>(v));
      if (a == "--tap-item") o.tapItem = static_cast<int>(v);
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}
// Steps frames until `done` or the wall-time limit.
bool untilReply(engine::Engine& engine, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    engine.step(1.f / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A visitor login of this device at the local server's gate, as the game's login does.
bool loginAsVisitor(engine::Engine& engine, int gatePort) {
  GameManager* gm = GameManager::current();
  NSPomeloManager* client = NSPomeloManager::current();
  client->setCipherSettings(engine::Settings::shared().text("payloadDesKeyPrefix"),
                            engine::Settings::shared().text("payloadDesIV"));
  auto send = [&engine](NSAsyncNetEntity& r) {
    return r.async() && untilReply(engine, [&r] { return !r.busy(); }) && !r.hasServerError();
  };
  auto openGate = [&] {
    client->ConnectGate("127.0.0.1", gatePort);
    return untilReply(engine, [client] { return client->isConnectGateOK() && !client->busy(); });
  };
  if (!openGate()) return false;
  VisterData visitor;
  visitor.userIMEI = engine::Device::uniqueIdentifier();
  visitor.channelId = "1001";
  if (!send(visitor)) return false;
  gm->user = std::make_shared<LoginUserData>();
  gm->user->imei = visitor.userIMEI;
  gm->user->channelId = "1001";
  gm->user->cuid = visitor.cuid;
  gm->user->areaId = 1;
  if (!send(*gm->user) || !openGate()) return false;
  auto player = std::make_shared<PlayerData>();
  if (!send(*player)) return false;
  // The owned items merge into the application's player record, as the login's sync does.
  gm->playerData = player;
  player->syncItems();
  return true;
}

// The bar's cell of an item, or null.
BoardConsumeItem* barCell(CoreGameManager* gm, int id) {
  if (!gm->itemsController) return nullptr;
  for (auto* c : gm->itemsController->object().getComponentsInChildren<BoardConsumeItem>(true))
    if (c->consumeItem_ && c->consumeItem_->id() == id) return c;
  return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  engine::Engine engine;
  std::unique_ptr<engine::Window> window;
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (!o.headless && display) {
    window = std::make_unique<engine::Window>();
    engine::WindowOptions wo;
    wo.width = 480;
    wo.height = 852;
    wo.title = "Board " + std::to_string(o.round) + " / seed " + std::to_string(o.seed);
    if (!window->open(wo)) window.reset();
  }
  GameManager* app = GameManager::current();
  if (o.gate > 0) {
    if (!loginAsVisitor(engine, o.gate)) {
      std::fprintf(stderr, "board-dev: the visitor login at 127.0.0.1:%d failed\n", o.gate);
      return 1;
    }
    // A player who opens a round has passed the rounds before it.
    app->playerData->round = std::max(app->playerData->round, o.round - 1);
  }
  if (!app->playerData) app->playerData = std::make_shared<PlayerData>();
  for (int id : o.boosters) {
    std::shared_ptr<ConsumeItem> row;
    for (auto& r : NSEntityFactory::createBySource<ConsumeItem>())
      if (r && r->id() == id && r->shopType == ShopType::Money) row = r;
    if (!row) {
      std::fprintf(stderr, "board-dev: %d is no booster of the coin shop\n", id);
      return 2;
    }
    app->playerData->useItemList.push_back(row);
  }
  BoardServices::setGameRound(o.round);
  BoardRandom::seed(o.seed);
  engine::SceneObject* canvas = nullptr;
  CoreGameManager* gm = CoreGameScene::build(&canvas);
  if (o.resume) {
    gm->loadGame();
    showPath(canvas, "Resumed from the saved record " + LocalKeys::gameData(o.round));
  } else {
    gm->startGame();
  }
  if (!gm->setupError().empty()) return 1;
  if (o.tapItem > 0) {
    engine.runUntil([gm] { return gm->touchEnable; }, 3000, 1.f / 60.f);
    BoardConsumeItem* cell = barCell(gm, o.tapItem);
    if (!cell) {
      std::fprintf(stderr, "board-dev: item %d has no cell in the bar\n", o.tapItem);
      return 2;
    }
    cell->useItemClick();
  }
  if (window) {
    window->attach(engine);
    // The H key asks for the hint (a development key: the HUD's hint button stands in for it in the game).
    bool held = false;
    engine.addHook(engine::Engine::Hook::FrameStart, [&held] {
      const bool down = SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_H] != 0;
      if (down && !held)
        if (CoreGameManager* current = CoreGameManager::existing()) current->hint();
      held = down;
    });
    window->run(engine, o.frames);
    if (!o.screenshot.empty() && !window->screenshot(o.screenshot)) return 1;
    window->close();
    return 0;
  }
  engine.runFrames(o.frames > 0 ? o.frames : 120, 1.f / 60.f);
  engine::Log::info("board-dev: round {} seed {} ({}): {} pieces, touch {}", o.round, o.seed,
                    o.resume ? "resumed" : "new", gm->saveData->capDic.size(), gm->touchEnable ? "on" : "off");
  return 0;
}
