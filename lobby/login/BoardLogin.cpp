/*
 * Builds the logon scene's board, keeps its scenery moving and turns its two buttons into a login
 * or a wipe of the local store. The template lambda fills the handles and then binds the buttons;
 * start runs later and sets off the music, the endless animations, the version line and the
 * notice. The animations are action objects handed to TransformExtend: ship, logo and star carry
 * their own, while the cloud loops run on the board and reach their clouds through handles. Pieces
 * that are missing are skipped, so a layout without one of them still works.
 */
#include "lobby/login/BoardLogin.h"

#include <vector>

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSCallFunc.h"
#include "framework/actions/NSDelayTime.h"
#include "framework/actions/NSFadeTo.h"
#include "framework/actions/NSMoveBy.h"
#include "framework/actions/NSRepeat.h"
#include "framework/actions/NSRotateBy.h"
#include "framework/actions/NSScaleBy.h"
#include "framework/actions/NSSequence.h"
#include "framework/actions/TransformExtend.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/notice/BoardNotice.h"
#include "lobby/platform/NSSDKManager.h"

ENGINE_REGISTER_COMPONENT(BoardLogin);

namespace {

using Actions = std::vector<std::shared_ptr<NSFiniteTimeAction>>;

// Chains the steps in order and starts again after the last one, without end.
std::shared_ptr<NSAction> forever(Actions steps) {
  return std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(std::move(steps)));
}

engine::SceneObject* picture(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position, const std::string& sprite) {
  engine::SceneObject* o = NSUIBuild::rect(name, parent, size, position);
  // Scenery takes no taps, so a picture that overlaps a button cannot swallow its press.
  NSUIBuild::image(o, sprite)->setRaycastTarget(false);
  return o;
}

// Turns an empty handle into a null transform, which lets callers test one pointer before they
// animate.
engine::Transform* transformOf(const engine::Handle<engine::SceneObject>& o) {
  engine::SceneObject* p = o.get();
  return p ? &p->transform() : nullptr;
}

// The seaside: sky and sea, the mountain, three clouds, the ship on its wave, the logo and
// the star; the enter and clear buttons and the version line.
engine::TemplateRegistration loginTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardLogin", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardLogin", parent);
      engine::Transform* t = &root->transform();
      NSUIBuild::image(root, "Images/Login/sky")->setRaycastTarget(false);
      auto* board = root->addComponent<BoardLogin>();
      board->mountain_ = picture("mountain", t, {560, 230}, {250, -95}, "Images/Login/mountain");
      picture("sea", t, {1600, 230}, {0, -235}, "Images/Login/sea");
      board->cloud_ = picture("cloud", t, {230, 96}, {-220, 230}, "Images/Login/cloud");
      board->cloudA_ = picture("cloudA", t, {160, 66}, {260, 175}, "Images/Login/cloud");
      board->cloudB_ = picture("cloudB", t, {280, 110}, {520, 265}, "Images/Login/cloud");
      board->round_ship3_ = picture("round_ship3", t, {250, 230}, {-250, -110}, "Images/Login/ship");
      board->mm_ship_wave_ = picture("mm_ship_wave", t, {340, 56}, {-250, -215}, "Images/Login/wave");
      board->logo_ = picture("logo", t, {470, 150}, {0, 150}, "Images/Login/logo");
      NSUIBuild::text(NSUIBuild::fill("Title", &board->logo_->transform()), "方块消除", 64,
                      engine::Color::bytes(255, 250, 235));
      board->star_ = picture("star", t, {70, 70}, {310, 120}, "Images/Login/star");
      board->enterGameButton_ =
          NSUIBuild::button("enterGameButton", t, {250, 78}, {0, -60}, "Images/UI/buttonGreen", "进入游戏", 30);
      board->clearButton_ =
          NSUIBuild::button("clearButton", t, {150, 50}, {385, -285}, "Images/UI/buttonGray", "清除数据", 20);
      board->versionTxt_ = NSUIBuild::text(NSUIBuild::rect("versionTxt", t, {320, 34}, {-300, -290}), "VER:", 20,
                                           engine::Color::white(), engine::TextAnchor::MiddleLeft);
      // Both button handles must be set by now, since bindButtons skips an empty one and will not
      // bind again.
      board->bindButtons();
      return root;
    });

}  // namespace

void BoardLogin::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardLogin> self(this);
  if (auto* b = enterGameButton_.get())
    b->onClick.addListener([self] {
      if (self) self->enterGameClick();
    });
  if (auto* b = clearButton_.get())
    b->onClick.addListener([self] {
      if (self) self->clearClick();
    });
}

// Runs on a tap of the enter button; the board stays in place here, and the login goes on in
// GameManager.
void BoardLogin::enterGameClick() {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/tap_button");
  NSSDKManager::current()->getNewIDFA();
  gm->loginToServer();
}

void BoardLogin::clearClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  // Every key goes, the device identifier and the account binding included; what the
  // application holds in memory stays as it is until the next login or start.
  auto& store = engine::PreferenceStore::shared();
  // save follows deleteAll so that the emptied store is written out at once.
  store.deleteAll();
  store.save();
  engine::Log::info("BoardLogin::clearClick: every local record was deleted");
}

void BoardLogin::driftCloud(engine::Transform* cloud, float step) {
  if (!cloud) return;
  engine::Vector3 p = cloud->localPosition();
  // The edge is tested before the step, so a cloud may stand just past it for one period. With
  // step 1, a cloud at -600 is not yet past and moves to -601; the next call puts it at 600 and
  // then steps it to 599.
  if (p.x < CloudLeftEdge) p.x = CloudRightEdge;
  p.x -= step;
  cloud->setLocalPosition(p);
}

std::string BoardLogin::versionText(const NSVersionConfig& v) {
  return "VER:" + std::to_string(v.majorVer) + "." + std::to_string(v.minorVer) + "." + std::to_string(v.codeVer) +
         "." + std::to_string(v.resVer);
}

void BoardLogin::start() {
  GameManager* gm = GameManager::current();
  gm->playBackgroudMusic("Audio/seawave", 1.f);
  animateScenery();
  startClouds();
  startStar();
  if (gm->isPad()) {
    if (auto* m = mountain_.get()) m->setActive(false);
  }
  if (gm->currentVersion) {
    // Without a current version the line keeps the bare "VER:" from the layout.
    if (auto* t = versionTxt_.get()) t->setText(versionText(*gm->currentVersion));
  }
  // The notice opens on top of this board only when one is present and its state is Open.
  if (gm->notice && gm->notice->state == ActivityState::Open) {
    if (NSUICanvas* ui = gm->canvas()) ui->showScale<BoardNotice>();
  }
}

// Both loops end where they began, so they can repeat without wandering off. The ship turns to 2
// degrees in 3 s and back to 0 in 3 s; the logo sinks 6 units in 2 s and rises the same 6 in the
// next 2 s.
void BoardLogin::animateScenery() {
  if (auto* ship = transformOf(round_ship3_))
    TransformExtend::runAction(
        ship, forever({std::make_shared<NSRotateTo>(2.f, 3.f), std::make_shared<NSRotateTo>(0.f, 3.f)}));
  if (auto* logo = transformOf(logo_))
    TransformExtend::runAction(logo, forever({std::make_shared<NSMoveBy>(engine::Vector3{0.f, -6.f, 0.f}, 2.f),
                                              std::make_shared<NSMoveBy>(engine::Vector3{0.f, 6.f, 0.f}, 2.f)}));
}

void BoardLogin::startClouds() {
  struct Drift {
    engine::Handle<engine::SceneObject> cloud;
    float period;
    float step;
  };
  // Period and step together set the speed: nominally 1 / 0.06, about 17 units a second, for
  // cloud_, 1 / 0.03, about 33, for cloudA_, and 2 / 0.04 = 50 for cloudB_. The different speeds
  // keep the clouds from moving as one block.
  const Drift drifts[] = {{cloud_, CloudPeriod, 1.f}, {cloudA_, CloudAPeriod, 1.f}, {cloudB_, CloudBPeriod, 2.f}};
  // Each loop runs on the board's own transform, so the clouds stop with the board.
  for (const Drift& d : drifts) {
    // The callback outlives this function, so it captures its own copies of handle and step; a
    // cloud that has gone gives driftCloud a null, which it ignores.
    engine::Handle<engine::SceneObject> cloud = d.cloud;
    const float step = d.step;
    TransformExtend::runAction(
        &transform(), forever({std::make_shared<NSCallFunc>([cloud, step] { driftCloud(transformOf(cloud), step); }),
                               std::make_shared<NSDelayTime>(d.period)}));
  }
}

void BoardLogin::startStar() {
  // Fade and scale each last 2 s (0.5 + 1 + 0.5 and 1 + 1), the turn 1.5 s. The shortest interval
  // drawn below is also 2 s, so a twinkle has about run out when the next begins.
  starFade_ =
      std::make_shared<NSSequence>(Actions{std::make_shared<NSFadeTo>(1.f, 0.5f), std::make_shared<NSDelayTime>(1.f),
                                           std::make_shared<NSFadeTo>(0.f, 0.5f)});
  starScale_ = std::make_shared<NSSequence>(
      Actions{std::make_shared<NSScaleTo>(1.2f, 1.f), std::make_shared<NSScaleTo>(0.8f, 1.f)});
  starTurn_ = std::make_shared<NSRotateBy>(360.f, 1.5f);
  starInterval_ = engine::Random::shared().range(2.f, 4.f);
  if (!star_) return;
  engine::Handle<BoardLogin> self(this);
  // The call comes before the delay, so the first twinkle does not wait for an interval. The delay
  // is fixed when the loop is built, which gives this board one steady rhythm.
  TransformExtend::runAction(transformOf(star_), forever({std::make_shared<NSCallFunc>([self] {
                                                            if (self) self->twinkle();
                                                          }),
                                                          std::make_shared<NSDelayTime>(starInterval_)}));
}

void BoardLogin::twinkle() {
  engine::Transform* star = transformOf(star_);
  if (!star) return;
  ++twinkles_;
  // The same three action objects are used at each twinkle and run side by side on the star.
  for (const auto& action : {starFade_, starScale_, starTurn_}) {
    // A run still under way (an interval as short as the longest action) gives way to the new one.
    TransformExtend::stopAction(star, action);
    TransformExtend::runAction(star, action);
  }
}
