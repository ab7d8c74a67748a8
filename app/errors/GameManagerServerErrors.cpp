// The application object's share of every request: the busy board half a
// second after a send, the time-out 15 s after the board appeared, and the
// server-error board for every failure.
#include <cmath>

#include "app/errors/BoardServerBusy.h"
#include "app/errors/BoardServerError.h"
#include "app/GameManager.h"
#include "app/net/NSPomeloManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSUICanvas.h"

void GameManager::wireServerEvents() {
  NSPomeloManager* client = NSPomeloManager::current();
  engine::Handle<GameManager> self(this);
  client->OnRequested = [self](const NSPomeloMessage& m) {
    if (self) self->OnPomeloRequested(m);
  };
  client->OnResponsed = [self](const NSPomeloMessage& m) {
    if (self) self->OnPomeloResponsed(m);
  };
  client->OnError = [self](const NSPomeloMessage* m, std::exception_ptr e) {
    if (self) self->OnPomeloError(m, std::move(e));
  };
}

NSUICanvas* GameManager::canvas() const {
  if (NSUICanvas* c = ui.get()) return c;
  return NSAppServices::current().ui();
}

void GameManager::OnPomeloRequested(const NSPomeloMessage&) {
  invoke(displayServerBusyName, displayServerBusyDuration, [this] { displayServerBusy(); });
}

void GameManager::OnPomeloResponsed(const NSPomeloMessage&) {
  autoResends_ = 0;
  cancelInvoke(autoResendName);
  hideServerBusy();
}

void GameManager::displayServerBusy() {
  // The time-out is pending from the moment the board should be up, so a scene without a
  // canvas still ends a request that never answers.
  if (busyBoard_ || isInvoking(displayServerBusyTimeOutName)) return;
  if (NSUICanvas* c = canvas()) {
    busyBoard_ = c->showScale<BoardServerBusy>();
  } else {
    engine::Log::warning("GameManager::displayServerBusy: no canvas to show the busy board on");
  }
  invoke(displayServerBusyTimeOutName, displayServerBusyTimeOutDuration, [this] { displayServerBusyTimeOut(); });
}

void GameManager::displayServerBusyTimeOut() {
  hideServerBusy();
  showServerError(NSStatusCode::ServerConnectError);
}

void GameManager::hideServerBusy() {
  cancelInvoke(displayServerBusyName);
  cancelInvoke(displayServerBusyTimeOutName);
  if (engine::Component* board = busyBoard_.get()) engine::SceneObject::destroyImmediate(&board->object());
  busyBoard_.reset();
}

BoardServerError* GameManager::showServerError(int code) {
  NSUICanvas* c = canvas();
  BoardServerError* board = c ? c->showScale<BoardServerError>() : nullptr;
  if (!board) {
    engine::Log::error("GameManager::showServerError: no board for code {} (no canvas or template)", code);
    return nullptr;
  }
  board->setCode(code);
  return board;
}

void GameManager::OnPomeloError(const NSPomeloMessage* msg, std::exception_ptr ex) {
  engine::Log::warning("GameManager::OnPomeloError:{}, {}", msg ? msg->ToString() : std::string(),
                       NSPomeloManager::describeFailure(ex));
  hideServerBusy();
  const int code = NSPomeloManager::errorCodeOf(ex);
  isLogining = false;
  if (code != NSStatusCode::ServerConnectError) {
    autoResends_ = 0;
    showServerError(code);
    return;
  }
  // A busy server is asked again by itself a few times, each time waiting longer, before the
  // player is asked; sending again at once would only add to its load.
  if (autoResends_ >= maxAutoResends) {
    autoResends_ = 0;
    showServerError(code);
    return;
  }
  const float delay = autoResendFirstDelay * std::ldexp(1.f, autoResends_);
  ++autoResends_;
  invoke(autoResendName, delay, [] { NSPomeloManager::current()->ResendMessage(); });
}
