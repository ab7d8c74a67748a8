/*
 * Builds the purchase wait screen and runs its polling loop. On each frame, update looks at the
 * application's isPaymentOver flag first and otherwise adds up frame time until a poll is due. A
 * poll is a coroutine that raises that flag and calls the owner's callbacks, but leaves the
 * removal to update, so the mask comes down in one place whoever set the flag.
 */
#include "lobby/shop/BoardPaymentMask.h"

#include <memory>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PaymentRoutes.h"
#include "app/net/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSRepeat.h"
#include "framework/actions/NSRotateBy.h"
#include "framework/actions/NSSequence.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/shop/ShopBoards.h"

ENGINE_REGISTER_COMPONENT(BoardPaymentMask);

namespace {
constexpr int StatePaid = 0;
constexpr int StateFailed = 1;

// A dimmed screen that takes every tap while the purchase runs, with the spinner in the middle.
engine::TemplateRegistration maskTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardPaymentMask", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardPaymentMask", parent);
      NSUIBuild::image(root, "Images/UI/white", engine::Color{0, 0, 0, 0.5f});
      root->addComponent<engine::Button>();
      auto* mask = root->addComponent<BoardPaymentMask>();
      engine::SceneObject* spinner = NSUIBuild::rect("animationImage_", &root->transform(), {120, 120});
      mask->animationImage_ = NSUIBuild::image(spinner, "Images/Recharge/spinner");
      return root;
    });

GameManager* app() { return GameManager::IsAlive() ? GameManager::current() : nullptr; }
}  // namespace

void BoardPaymentMask::start() {
  waitTime = 0.f;
  overTime = MostPolls;
  engine::Image* image = animationImage_.get();
  if (!image) return;
  std::vector<std::shared_ptr<NSFiniteTimeAction>> turn{std::make_shared<NSRotateBy>(-360.f, 1.f)};
  TransformExtend::runAction(&image->transform(),
                             std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(turn)));
}

void BoardPaymentMask::update() {
  GameManager* gm = app();
  if (!gm) return;
  if (gm->isPaymentOver) {
    // The flag lives in the GameManager and outlasts this mask. Left set, it would make the next
    // purchase's mask remove itself on its first update. Nothing of this component may be touched
    // after destroyImmediate, hence the return.
    gm->isPaymentOver = false;
    engine::SceneObject::destroyImmediate(&object());
    return;
  }
  waitTime += engine::Time::deltaTime();
  if (waitTime > PollSeconds) {
    // Starts again from zero instead of carrying the rest over: 1.49 s plus a 0.03 s frame starts
    // a poll and drops the 0.02 s. One long frame therefore starts one poll, not several.
    waitTime = 0.f;
    getTransStateFromServer();
  }
}

void BoardPaymentMask::getTransStateFromServer() { startTask(getTransStateFromOurServer()); }

engine::Task BoardPaymentMask::getTransStateFromOurServer() {
  GameManager* gm = app();
  if (isExe || !gm || !gm->playerData || gm->playerData->lastOurTransId.empty()) co_return;
  // Counted before the request goes out, so the check below includes this poll. With overTime at
  // 100, an open reply to poll 100 keeps waiting and an open reply to poll 101 gives up.
  ++GetPaymentTransStateCount;
  isExe = true;
  auto record = std::make_shared<GetPaymentTransState>();
  record->oursTransId = gm->playerData->lastOurTransId;
  co_await record->sync();
  // Fetched again because the manager may have gone while the request was out.
  gm = app();
  if (!gm) co_return;
  if (record->hasServerError()) {
    isExe = false;
    gm->isPaymentOver = true;
    co_return;
  }
  bool settled = true;
  if (record->transState == StatePaid) {
    ShopBoards::toast("付费成功!");
    // Must come before OnPaySuccess: the recharge row works out its gain from the diamonds in
    // memory at that moment.
    record->syncToMemory();
    gm->isPaymentOver = true;
    if (OnPaySuccess) OnPaySuccess();
  } else if (record->transState == StateFailed) {
    ShopBoards::toast("付费失败!");
    gm->isPaymentOver = true;
    if (OnPayFail) OnPayFail();
  } else {
    settled = false;
  }
  // A settled transaction has been reported; only an open one is given up, silently.
  if (!settled && GetPaymentTransStateCount > overTime) {
    gm->isPaymentOver = true;
    if (OnPayFail) OnPayFail();
  }
  isExe = false;
  co_await engine::endOfFrame();
}
