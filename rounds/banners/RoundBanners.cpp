/*
 * Runs the end-of-round banners and hands over to the result board. The base class owns the
 * sequence: start() plays the sound, begins the banner's own animation and queues finish() behind
 * a delay; finish() closes the banner and runs the follow-up. Subclasses supply only the sound,
 * the animation, the follow-up and whether music stops. Follow-ups are closures around a member
 * function pointer, so one opener per result board serves all of its forms.
 */
#include "rounds/banners/RoundBanners.h"

#include "app/GameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/BoardActivityRoundOver.h"
#include "rounds/over/BoardRoundOver.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardRoundGoal);
ENGINE_REGISTER_COMPONENT(BoardRoundGameOver);
ENGINE_REGISTER_COMPONENT(BoardRoundNoMove);

namespace {
using Actions = std::vector<std::shared_ptr<NSFiniteTimeAction>>;

// The result board of the adventure rounds with one of its forms.
std::function<void()> openRoundOver(void (BoardRoundOver::*form)()) {
  // Captures only the form, not the banner, because it is called after the banner has closed. The
  // canvas is looked up at that moment, and without one nothing opens.
  return [form] {
    NSUICanvas* ui = RoundScreens::canvas();
    if (!ui) return;
    if (BoardRoundOver* over = ui->showScale<BoardRoundOver>()) (over->*form)();
  };
}

// The memory activity's result board with one of its forms.
std::function<void()> openActivityRoundOver(void (BoardActivityRoundOver::*form)()) {
  return [form] {
    NSUICanvas* ui = RoundScreens::canvas();
    if (!ui) return;
    if (BoardActivityRoundOver* over = ui->showScale<BoardActivityRoundOver>()) (over->*form)();
  };
}

// Picks between the two result boards for the goal and game-over banners.
bool inMemoryActivity() { return RoundScreens::roundTypeInPlay() == RoundType::ActivityMemory; }

// A banner across the middle of the screen with a title.
engine::SceneObject* bannerTemplate(const char* name, const char* title, engine::Transform* parent,
                                    engine::SceneObject** bannerOut) {
  engine::SceneObject* root = NSUIBuild::fill(name, parent);
  engine::SceneObject* banner = NSUIBuild::rect("roundBG_", &root->transform(), {600.f, 180.f});
  NSUIBuild::image(banner, "Images/UI/panelTitle");
  NSUIBuild::text(NSUIBuild::fill("Text", &banner->transform()), title, 44);
  // Handed out only for a banner that animates its image; the others pass null.
  if (bannerOut) *bannerOut = banner;
  return root;
}

engine::TemplateRegistration goalTemplate(std::string(NSUICanvas::BoardFolder) + "BoardRoundGoal",
                                          [](engine::Transform* parent) {
                                            engine::SceneObject* banner = nullptr;
                                            engine::SceneObject* root =
                                                bannerTemplate("BoardRoundGoal", "过关!", parent, &banner);
                                            // The handle must be set before start(), because
                                            // animate() skips the pop-in when it is empty.
                                            root->addComponent<BoardRoundGoal>()->roundBG_ = banner;
                                            return root;
                                          });

engine::TemplateRegistration gameOverTemplate(std::string(NSUICanvas::BoardFolder) + "BoardRoundGameOver",
                                              [](engine::Transform* parent) {
                                                engine::SceneObject* root =
                                                    bannerTemplate("BoardRoundGameOver", "步数用完了", parent, nullptr);
                                                root->addComponent<BoardRoundGameOver>();
                                                return root;
                                              });

engine::TemplateRegistration noMoveTemplate(std::string(NSUICanvas::BoardFolder) + "BoardRoundNoMove",
                                            [](engine::Transform* parent) {
                                              engine::SceneObject* root =
                                                  bannerTemplate("BoardRoundNoMove", "没有可以移动的", parent, nullptr);
                                              root->addComponent<BoardRoundNoMove>();
                                              return root;
                                            });
}  // namespace

void BoardRoundBanner::start() {
  RoundScreens::playSound(sound());
  animate();
  // The queued action holds a handle, not a raw pointer, so a banner destroyed during the delay is
  // not called.
  engine::Handle<BoardRoundBanner> self(this);
  TransformExtend::runActions(
      &transform(), Actions{std::make_shared<NSDelayTime>(FollowUpDelay), std::make_shared<NSCallFunc>([self] {
                              if (self) self->finish();
                            })});
}

void BoardRoundBanner::finish() {
  // Lets the close and the follow-up happen once, however often finish() is reached.
  if (followedUp_) return;
  followedUp_ = true;
  // Both virtual calls are made before CCClose(), as the component may not outlive the close; from
  // there on only locals are used. Moving either call below it would risk using a destroyed
  // banner.
  const std::function<void()> next = followUp();
  const bool stopMusic = stopsMusic();
  NSUIExtend::CCClose(&transform());
  if (next) next();
  // Comes after the result board has opened, and only while the game manager still exists.
  if (stopMusic && GameManager::IsAlive()) GameManager::current()->stopBackgroudMusic();
}

void BoardRoundGoal::animate() {
  if (engine::SceneObject* banner = roundBG_.get()) {
    // Starts from zero scale so that the pop to full size, 0.5 s with a fast start, is visible.
    banner->transform().setLocalScale({0.f, 0.f, 0.f});
    TransformExtend::runAction(&banner->transform(),
                               std::make_shared<NSEaseExponentialOut>(std::make_shared<NSScaleTo>(1.f, 0.5f)));
  }
  // The fade begins at 1.5 s and takes 0.3 s, so it ends at 1.8 s, before finish() at
  // FollowUpDelay, 2 s. Lengthening either step past that total would cut the fade off.
  TransformExtend::runActions(&transform(),
                              Actions{std::make_shared<NSDelayTime>(1.5f),
                                      std::make_shared<NSEaseExponentialIn>(std::make_shared<NSFadeAllTo>(0.f, 0.3f))});
}

std::function<void()> BoardRoundGoal::followUp() const {
  return inMemoryActivity() ? openActivityRoundOver(&BoardActivityRoundOver::Succeed)
                            : openRoundOver(&BoardRoundOver::Succeed);
}

std::function<void()> BoardRoundGameOver::followUp() const {
  return inMemoryActivity() ? openActivityRoundOver(&BoardActivityRoundOver::Failed)
                            : openRoundOver(&BoardRoundOver::Failed);
}

// Uses the adventure result board whatever the round type, unlike the other two banners.
std::function<void()> BoardRoundNoMove::followUp() const { return openRoundOver(&BoardRoundOver::NoMove); }
