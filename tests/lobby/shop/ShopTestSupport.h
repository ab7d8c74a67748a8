#pragma once
// Shared fixture of the shop boards' tests: the application fixture with a
// player, a game-server client whose requests a script answers (recorded by
// route and body), and helpers that tap buttons, answer the purchase question
// and read the toast, the board requests and the sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/net/PlayerData.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "framework/ui/BoardConfirmTemp.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "tests/app/errors/AppTestSupport.h"

namespace shoptest {

using nlohmann::json;

struct Sent {
  std::string route;
  json body;
};

class ShopTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    useScript([this](const std::string& route, const json& body) {
      if (route == NSPomeloManager::gateRoute) return apptest::Outcome{gateReply()};
      auto plain = body.contains("m") ? client_->DecryptDES(body.at("m").get<std::string>()) : std::nullopt;
      sent_.push_back({route, plain ? *plain : body});
      if (refuseWith_) return apptest::Outcome::fail(serverCode(refuseWith_));
      return apptest::Outcome{sealed(reply_)};
    });
    client_->ConnectGate("127.0.0.1", 1);
    ASSERT_TRUE(until([&] { return client_->isConnectGateOK() && !client_->busy(); }));
    // The error board's confirmation: a refused request ends with its code on the record.
    client_->OnError = [](const NSPomeloMessage*, std::exception_ptr) {
      engine::MainThreadQueue::shared().post([] {
        if (auto* m = NSPomeloManager::current()) m->ClearErrorAndResponseMessage();
      });
    };
    gm_->playerData = std::make_shared<PlayerData>();
    gm_->playerData->energy = 10;
    gm_->playerData->diamond = 100;
    gm_->playerData->money = 1000;
    engine::AudioLog::clear();
  }

  // Every board of the canvas closed, and the records of requests, board opens and sounds emptied.
  void fresh() {
    for (engine::Transform* t : gm_->canvas()->transform().children())
      engine::SceneObject::destroyImmediate(&t->object());
    frame();
    sent_.clear();
    refuseWith_ = 0;
    requestsBefore_ = static_cast<int>(gm_->boardRequests().size());
    engine::AudioLog::clear();
  }
  static void tap(const engine::Handle<engine::Button>& b) {
    ASSERT_TRUE(b);
    b->onClick.invoke();
  }
  // Steps frames until the request queue is idle and the busy mask is gone.
  void settle() {
    ASSERT_TRUE(until([&] { return !client_->busy() && client_->queuedCount() == 0 && !board<BoardMaskUseItem>(); }));
    frame();
  }
  // The open purchase question's text, and its OK.
  std::string question() const {
    auto* c = board<BoardConfirmTemp>();
    return c && c->text_ ? c->text_->text() : std::string();
  }
  void answerOk() {
    auto* c = board<BoardConfirmTemp>();
    ASSERT_NE(c, nullptr) << "no purchase question";
    c->OnClick();
    frame();
  }
  std::string toast() const {
    auto* t = gm_->canvas() ? gm_->canvas()->toast() : nullptr;
    return t && t->message_ ? t->message_->text() : std::string();
  }
  int requests(const std::string& typeName) const {
    int n = 0;
    const auto& all = gm_->boardRequests();
    for (size_t i = static_cast<size_t>(requestsBefore_); i < all.size(); ++i) n += all[i].typeName == typeName;
    return n;
  }
  static int played(const std::string& clip) {
    int n = 0;
    for (const auto& c : engine::AudioLog::clips()) n += c == clip;
    return n;
  }
  void own(int itemId, int number) {
    auto item = std::make_shared<Item>();
    item->itemId = itemId;
    item->classType = ClassType::ItemType;
    item->itemNumber = number;
    gm_->playerData->serverItems[PlayerData::itemKey(itemId)] = item;
  }
  template <class T>
  int count() const {
    NSUICanvas* c = gm_->canvas();
    return c ? static_cast<int>(c->object().getComponentsInChildren<T>(true).size()) : 0;
  }

  std::vector<Sent> sent_;
  json reply_ = json::object();
  int refuseWith_ = 0;
  int requestsBefore_ = 0;
};

}  // namespace shoptest
