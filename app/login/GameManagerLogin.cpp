// The login: the server list from the configuration host, the gate of the
// login connector, the visitor login on a device's first start, the token,
// the gate of the game connector, entering the game, the local records and
// the lobby scene used last.
//
// One login task runs at a time. A failed request keeps it waiting at its step
// while the error board is up: a resend from the board continues the login,
// any other choice ends it with that error (it never goes on without the
// visitor key, the token or the player record it was waiting for).
#include "app/errors/BoardServerError.h"
#include "app/GameManager.h"
#include "app/login/ServerList.h"
#include "app/net/LoginRecords.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpConnector.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/data/NSTableReader.h"

namespace {
constexpr const char* BindingUserDataKey = "BindingUserData";
constexpr const char* DefaultCommunityKey = "DefaultCommunity";
constexpr const char* LocalPlayerNameKey = "LocalPlayerName";

// The gate query in flight was given up: its failure was answered, or every request was dropped.
bool gateGivenUp(const NSPomeloManager& client) {
  return !client.isConnectGateOK() && !client.busy() && !client.isError();
}

// One line per step of the login: what was asked and how it ended; never a token, key or body.
void logStep(const char* step, const NSAsyncNetEntity& record) {
  engine::Log::info("GameManager::login: {} {} ended with code {}", step, record.route, record.errorCode);
}

void logGate(const char* which, const NSPomeloManager& client) {
  const auto& connector = client.connectorConfig();
  engine::Log::info("GameManager::login: the {} gate {}:{} ({}) named the connector {}:{}", which,
                    client.gateConfig().host, client.gateConfig().port, NSPomeloManager::gateRoute,
                    connector ? connector->host : std::string(), connector ? connector->port : 0);
}
}  // namespace

std::string GameManager::serverListAddress() const {
  const std::string host = gameConfig ? gameConfig->serverHost : std::string();
  const std::string channel = gameConfig ? gameConfig->channelType : std::string();
  return "http://" + host + "/" + channel + "/ServerList.txt?t=" + std::to_string(engine::Clock::nowTicks());
}

NSSceneType GameManager::defaultCommunityScene(const std::string& stored) {
  if (stored == "2") return NSSceneType::Community;
  if (stored == "6") return NSSceneType::PuzzleCommunity;
  // Empty, "5", or anything that names no lobby (a board-game or the logon scene would strand
  // the player): the single-player lobby.
  return NSSceneType::SingleCommunity;
}

void GameManager::loginToServer() {
  if (loginRunning_ || isLogining) {
    engine::Log::info("GameManager::loginToServer: a login is already running");
    return;
  }
  startTask(loginToServerIEnumerator());
}

void GameManager::endLogin() {
  isLogining = false;
  loginRunning_ = false;
  if (engine::Component* board = loginBusyBoard_.get()) engine::SceneObject::destroyImmediate(&board->object());
  loginBusyBoard_.reset();
}

engine::Task GameManager::sendAndWait(std::shared_ptr<NSAsyncNetEntity> record) {
  if (!record->async()) co_return;
  NSPomeloManager* client = NSPomeloManager::current();
  while (record->busy()) {
    if (!client->busy() && !client->isError() && client->queuedCount() == 0) {
      // Every request was dropped (the player went back to the logon scene): nothing will answer.
      record->errorCode = NSStatusCode::UnknowError;
      co_return;
    }
    co_await engine::nextFrame();
  }
}

engine::Task GameManager::loginToServerIEnumerator() {
  if (isLogining || loginRunning_) co_return;
  isLogining = true;
  loginRunning_ = true;
  // A failed fetch must never go on with the server of an earlier login.
  server.reset();
  loginBusyBoard_ = showBoard("BoardLoginBusy");

  const std::string address = serverListAddress();
  engine::Log::info("gc:{}", address);
  auto request = engine::HttpClient::shared().get(address, serverListTimeOutSeconds);
  while (!request->done()) co_await engine::nextFrame();
  if (!request->ok() || request->status() != 200) {
    isLogining = false;
    engine::Log::error("gc:{} failed: {}", address,
                       request->ok() ? "status " + std::to_string(request->status()) : request->error());
  } else {
    std::vector<std::shared_ptr<ServerList>> rows;
    try {
      rows = NSDataReader::typed<ServerList>(std::make_shared<const NSEntityList>(
          NSTableReader::current().parse(ServerList::staticClassInfo(), address, request->body())));
    } catch (const std::exception& e) {
      engine::Log::error("gc:{} is not a server list: {}", address, e.what());
    }
    if (!rows.empty()) {
      server = rows.front();
      engine::Log::info("GameManager::login: server list {} answered with status {}: server {} in state {}", address,
                        request->status(), server->id(), static_cast<int>(server->state));
    } else {
      isLogining = false;
      engine::Log::error("get http server failed:{}:{}", address, request->body());
    }
  }

  if (!server) {
    endLogin();
    showServerError(NSStatusCode::ClintServerListError);
    co_return;
  }
  if (server->state == ServerListState::Maintaining) {
    endLogin();
    showServerError(NSStatusCode::ServerMaintaining);
    co_return;
  }
  if (server->state == ServerListState::UpdateToNew) {
    endLogin();
    showBoard("BoardUpdateNewVersion");
    co_return;
  }

  // The sockets take IP address literals only; a host name could never be reached, so retrying
  // it would not help. The HTTP variant goes through the HTTP client, which takes any host.
  if (server->debug != ConnectType::Http) {
    for (const std::string* host : {&server->ahost, &server->host}) {
      if (engine::TcpConnector::isAddressLiteral(*host)) continue;
      engine::Log::error("GameManager::loginToServer: the server list names the host '{}', not an IP address", *host);
      endLogin();
      showServerError(NSStatusCode::ClintServerListError);
      co_return;
    }
  }

  NSPomeloManager* client = NSPomeloManager::current();
  client->setUseConnectType(server->debug);
  client->ConnectGate(server->ahost, server->aport);
  while (!client->isConnectGateOK()) {
    if (gateGivenUp(*client)) {
      engine::Log::warning("GameManager::loginToServer: the login gate was not reached");
      endLogin();
      co_return;
    }
    co_await engine::nextFrame();
  }
  logGate("login", *client);

  const std::string device = getLocalUniqueId();
  const std::string channelId = gameConfig ? gameConfig->channelId : std::string();
  if (getLocalData(BindingUserDataKey).empty()) {
    co_await loginVister(device, channelId);
    if (!visterData || visterData->hasServerError()) {
      engine::Log::warning("GameManager::loginToServer: the visitor login failed with code {}",
                           visterData ? visterData->errorCode : NSStatusCode::UnknowError);
      endLogin();
      co_return;
    }
    if (!visterData->cuid.empty()) saveLocalData(BindingUserDataKey, visterData->cuid);
  } else {
    engine::Log::info("GameManager::login: the stored account binding is used; no visitor login");
  }
  const std::string binding = getLocalData(BindingUserDataKey);
  if (binding.empty()) {
    endLogin();
    co_return;
  }

  co_await signToken(device, channelId, binding, server->id());
  if (!user || user->hasServerError() || user->tk.empty()) {
    const int code = user && user->hasServerError() ? user->errorCode : NSStatusCode::UnknowError;
    engine::Log::warning("GameManager::loginToServer: the token was not signed (code {})", code);
    endLogin();
    // A failure the player has seen on the error board already; a reply without a token has not.
    if (!(user && user->hasServerError())) showServerError(code);
    co_return;
  }

  enterGameOK = false;
  co_await enterGame();
  if (!enterGameOK) {
    endLogin();
    co_return;
  }
  loadLocalRecordsOfLogin();
  endLogin();
  const NSSceneType lobby = defaultCommunityScene(getLocalData(DefaultCommunityKey));
  engine::Log::info("GameManager::login: logged in; opening scene {}", static_cast<int>(lobby));
  LoadSceneLevel(lobby);
  updateUserData();
  resubmitAppleTransData();
}

engine::Task GameManager::loginVister(std::string imei, std::string channelId) {
  if (loging) co_return;
  loging = true;
  auto record = std::make_shared<VisterData>();
  record->userIMEI = std::move(imei);
  record->channelId = std::move(channelId);
  visterData = record;
  co_await sendAndWait(record);
  logStep("visitor login", *record);
  loging = false;
}

engine::Task GameManager::signToken(std::string imei, std::string channelId, std::string cuid, int clientArea) {
  if (loging) {
    engine::Log::warning("GameManager::login: current login is busy!");
    co_return;
  }
  loging = true;
  auto record = std::make_shared<LoginUserData>();
  record->imei = std::move(imei);
  record->channelId = std::move(channelId);
  record->cuid = std::move(cuid);
  record->areaId = clientArea;
  // The application's login record before it is sent, so this request carries "tk": null.
  user = record;
  co_await sendAndWait(record);
  logStep("token signing", *record);
  loging = false;
}

engine::Task GameManager::enterGame() {
  if (!server || !user) co_return;
  NSPomeloManager* client = NSPomeloManager::current();
  client->ConnectGate(server->host, server->port);
  while (!client->isConnectGateOK()) {
    if (gateGivenUp(*client)) {
      engine::Log::warning("GameManager::enterGame: the game gate was not reached");
      co_return;
    }
    co_await engine::nextFrame();
  }
  logGate("game", *client);
  co_await enterGame(user->accountId, server->id());
  if (playerData) saveLocalData(LocalPlayerNameKey, playerData->name);
  isLogining = false;
}

engine::Task GameManager::enterGame(int /*accountId*/, int /*areaId*/) {
  if (loging) {
    engine::Log::warning("GameManager::login: current login is busy!");
    co_return;
  }
  loging = true;
  auto record = std::make_shared<PlayerData>();
  co_await sendAndWait(record);
  logStep("entering the game", *record);
  if (!record->hasServerError()) {
    playerData = record;
    record->syncItems();
    record->syncAdvRoundData();
    record->syncRoundStarDatas();
    enterGameOK = true;
  }
  loging = false;
}

void GameManager::updateUserData() {
  auto record = std::make_shared<UpdateUserData>();
  record->language = systemLanguageCode();
  const auto& v = currentVersion ? currentVersion : versionConfig;
  record->version = v ? std::to_string(v->majorVer) + "." + std::to_string(v->minorVer) + "." +
                            std::to_string(v->codeVer) + "." + std::to_string(v->resVer)
                      : std::string("0.0.0.0");
  startTask(sendAndWait(record));
}
