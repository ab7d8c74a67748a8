#pragma once
// Shared fixture of the server-error, login and energy tests: a headless
// engine on a 960 x 640 screen, an empty data folder, the built-in resources
// of the build, scenes 0 to 6 that each make a UI canvas, the application
// object after its first frame, and a scripted transport that the game-server
// client can be switched to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/errors/BoardServerBusy.h"
#include "app/errors/BoardServerError.h"
#include "app/GameManager.h"
#include "app/net/NSNetExceptions.h"
#include "app/net/NSPomeloManager.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/data/NSGameManager.h"
#include "framework/data/NSLocalize.h"
#include "framework/data/NSTableReader.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSUICanvas.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/GameServices.h"

namespace apptest {

// What the scripted transport does with one request.
struct Outcome {
  std::optional<nlohmann::json> reply;  // the reply envelope (or the gate's reply)
  std::exception_ptr failure;           // a failed connect or request
  static Outcome stall() { return {}; }
  static Outcome fail(std::exception_ptr e) { return {std::nullopt, std::move(e)}; }
};
using Script = std::function<Outcome(const std::string& route, const nlohmann::json& body)>;

// A connection that answers every request at once from the script, on the calling thread.
class ScriptedConnection : public NSPomeloConnection {
 public:
  explicit ScriptedConnection(Script script) : script_(std::move(script)) {}
  void request(const std::string& route, const nlohmann::json& body, PomeloCallback callback) override {
    Outcome o = script_(route, body);
    if (o.failure) {
      ExceptionJsonObject f{o.failure};
      callback(nlohmann::json::object(), &f);
    } else if (o.reply) {
      callback(*o.reply, nullptr);
    }
  }
  void disconnect() override {}

 private:
  Script script_;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> serial{0};
    dataDir_ = (std::filesystem::path(::testing::TempDir()) /
                ("apptest_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
                   .string();
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::Paths::setDataDir(dataDir_);
    engine::Paths::setResourceDir(GAME_BINARY_DIR "/assets");
    engine::Settings::shared().loadFile(GAME_BINARY_DIR "/assets/Settings/deployment.json");
    engine::Device::setScreenSize(960, 640);
    engine::EventSystem::shared().reset();
    NSAppServices::setCurrent(nullptr);
    NSDefaultAppServices::shared().reset();
    for (int n = 0; n <= 6; ++n) {
      engine::SceneRegistry::shared().add(n, "Scene" + std::to_string(n), [] { makeCanvas(); });
    }
    startApplication();
  }
  void TearDown() override {
    engine_.reset();
    testsupport::resetGameServices();
    engine::SceneRegistry::shared().clear();
    engine::EventSystem::shared().reset();
    engine::Paths::reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // A fresh process start on the same data folder: engine, canvas and application object anew.
  void startApplication() {
    engine_.reset();
    testsupport::resetGameServices();
    engine::Device::setSystemLanguage(engine::SystemLanguage::ChineseSimplified);
    engine_ = std::make_unique<engine::Engine>();
    // The application object first, as at a real start: the canvas registers itself with it.
    gm_ = GameManager::current();
    makeCanvas();
    frame();
    client_ = NSPomeloManager::current();
  }

  static NSUICanvas* makeCanvas() {
    engine::SceneObject* o = engine::SceneObject::create("Canvas");
    o->useTransform<engine::RectTransform>();
    o->addComponent<engine::Canvas>();
    return o->addComponent<NSUICanvas>();
  }

  void frame(float dt = 0.02f) { engine_->step(dt); }
  // Steps 0.02 s frames until `done` holds, for at most `limit` of wall time (generous: the local
  // server answers slowly while the whole suite runs in parallel).
  bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    return nettest::waitFor(done, limit, [this] { frame(); });
  }
  // Steps `seconds` of game time in 0.02 s frames.
  void advance(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) frame();
  }

  template <class T>
  T* board() const {
    NSUICanvas* c = gm_->canvas();
    return c ? c->object().getComponentInChildren<T>(true) : nullptr;
  }
  BoardServerError* errorBoard() const { return board<BoardServerError>(); }
  BoardServerBusy* busyBoard() const { return board<BoardServerBusy>(); }

  // Sends every request of the game-server client through `script` (gate queries included).
  void useScript(Script script) {
    client_->setConnectionFactory(
        [script](const std::string&, int, PomeloHandshakeCallback handshake, float, ConnectType) {
          auto c = std::make_shared<ScriptedConnection>(script);
          handshake(*c, nlohmann::json::object(), nullptr);
          return c;
        });
  }
  // The reply envelope {"code": 200, "msg": ...} of a reply object, sealed with the payload cipher.
  nlohmann::json sealed(const nlohmann::json& reply) const {
    const std::string prefix = engine::Settings::shared().text("payloadDesKeyPrefix");
    return {{"code", 200}, {"msg", "3" + client_->EncryptDES(reply.dump(), prefix + "3")}};
  }
  static nlohmann::json gateReply() { return {{"code", 200}, {"host", "127.0.0.1"}, {"port", 1}}; }
  static std::exception_ptr serverCode(int code) {
    return std::make_exception_ptr(NSPomeloServerException("scripted failure", code));
  }

  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  GameManager* gm_ = nullptr;
  NSPomeloManager* client_ = nullptr;
  engine::LogCapture log_;
};

}  // namespace apptest
