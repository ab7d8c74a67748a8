/*
 * Shows a notice for one reached achievement and then destroys itself. The template builds the
 * panel at its raised position and takes the achievement from the hand-over slot of GameManager;
 * start() then runs a sequence of actions on the panel. Once the panel has slid in, that sequence
 * calls unLock(), which runs a second sequence on the lock image while the panel is held. The
 * callbacks reach the component through a handle, because they run later, when the notice may
 * already be gone.
 */
#include "lobby/achievements/BoardAchievementNotify.h"

#include <memory>
#include <vector>

#include "app/GameManager.h"
#include "app/records/Achievements.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSCallFunc.h"
#include "framework/actions/NSDelayTime.h"
#include "framework/actions/NSEaseExponential.h"
#include "framework/actions/NSFadeTo.h"
#include "framework/actions/NSMoveBy.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardAchievementNotify);

namespace {
// The shell opens the notice by name and leaves the reached row in the hand-over slot.
std::shared_ptr<Achievements> deliveredRow() {
  // A failure to get the row is logged and turned into null. The notice then still slides in and
  // out, with an empty name.
  try {
    return GameManager::current()->getDelivery<Achievements>();
  } catch (const std::exception& e) {
    engine::Log::warning("BoardAchievementNotify: the hand-over holds no achievement: {}", e.what());
    return nullptr;
  }
}

// A strip along the top edge that lets taps through; the panel hangs under it, above the screen,
// and slides down to the strip.
engine::TemplateRegistration notifyTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardAchievementNotify", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardAchievementNotify", parent);
      auto* notice = root->addComponent<BoardAchievementNotify>();
      engine::SceneObject* strip = NSUIBuild::rect("Strip", &root->transform(), {420.f, 96.f}, {0.f, 250.f});
      engine::SceneObject* panel = NSUIBuild::rect("board_", &strip->transform(), {420.f, 96.f});
      // The panel starts at the height to which start() sends it back at the end. The strip lies
      // at y 250, so the panel begins at 250 + 400 = 650 relative to the root.
      panel->transform().setLocalPosition({0.f, BoardAchievementNotify::OutY, 0.f});
      NSUIBuild::image(panel, "Images/UI/panelDark")->setRaycastTarget(false);
      engine::Transform* p = &panel->transform();
      // The black tint and the visible lock are the locked look that unLock() later takes away.
      notice->iconImg_ = NSUIBuild::image(NSUIBuild::rect("iconImg_", p, {72.f, 72.f}, {-160.f, 0.f}), "Images/UI/star",
                                          engine::Color::black());
      notice->lockImg_ =
          NSUIBuild::image(NSUIBuild::rect("lockImg_", p, {40.f, 40.f}, {-140.f, -18.f}), "Images/RoundInfo/lock");
      NSUIBuild::text(NSUIBuild::rect("Caption", p, {300.f, 30.f}, {40.f, 22.f}), "达成成就", 20);
      notice->nameTxt_ = NSUIBuild::text(NSUIBuild::rect("nameTxt_", p, {300.f, 40.f}, {40.f, -14.f}), "", 28);
      // The casts give the list one common element type, since the handles are used here through
      // their base class Graphic.
      for (engine::Graphic* g : {static_cast<engine::Graphic*>(notice->iconImg_.get()),
                                 static_cast<engine::Graphic*>(notice->lockImg_.get())})
        g->setRaycastTarget(false);
      notice->board_ = panel;
      // Loaded while the notice is being built, so the name is in place before start() begins the
      // slide.
      notice->LoadData(deliveredRow());
      return root;
    });
}  // namespace

void BoardAchievementNotify::LoadData(std::shared_ptr<Achievements> row) {
  achievements_ = std::move(row);
  if (!achievements_) return;
  if (engine::Text* t = nameTxt_.get()) t->setText(achievements_->name());
}

// Runs slide in, unlock, hold and slide out one after the other, then removes the notice. With the
// constants this takes 1 + 3 + 1 = 5 seconds, as the unlock runs beside the hold and adds no time.
void BoardAchievementNotify::start() {
  engine::SceneObject* panel = board_.get();
  if (!panel) return;
  // The current x and z are kept in both moves, so only the height changes: from OutY down to 0
  // and back.
  const engine::Vector3 p = panel->transform().localPosition();
  engine::Handle<BoardAchievementNotify> self(this);
  std::vector<std::shared_ptr<NSFiniteTimeAction>> steps{
      std::make_shared<NSEaseExponentialOut>(std::make_shared<NSMoveTo>(engine::Vector3{p.x, 0.f, p.z}, InSeconds)),
      std::make_shared<NSCallFunc>([self] {
        if (!self) return;
        GameManager::current()->playSoundEffect("Audio/get_achieve");
        self->unLock();
      }),
      std::make_shared<NSDelayTime>(HoldSeconds),
      std::make_shared<NSEaseExponentialIn>(std::make_shared<NSMoveTo>(engine::Vector3{p.x, OutY, p.z}, OutSeconds)),
      std::make_shared<NSCallFunc>([self] {
        // Must stay the last step: destroying the notice's object also takes the panel on which
        // this sequence runs.
        if (self) engine::SceneObject::destroyImmediate(&self->object());
      }),
  };
  TransformExtend::runActions(&panel->transform(), std::move(steps));
}

// Fades the lock to transparent and then whitens the icon. The fade of 0.7 seconds fits well
// inside the hold of 3, so the change is complete before the panel leaves. Without a lock image
// nothing runs and the icon stays black.
void BoardAchievementNotify::unLock() {
  engine::Image* lock = lockImg_.get();
  if (!lock) return;
  engine::Handle<BoardAchievementNotify> self(this);
  std::vector<std::shared_ptr<NSFiniteTimeAction>> steps{
      std::make_shared<NSFadeTo>(0.f, UnlockSeconds),
      std::make_shared<NSCallFunc>([self] {
        // The notice and its icon are both checked, as either may be gone by the time the fade
        // ends.
        if (self && self->iconImg_) self->iconImg_->setColor(engine::Color::white());
      }),
  };
  TransformExtend::runActions(&lock->transform(), std::move(steps));
}
