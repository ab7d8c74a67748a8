/*
 * Wires buttons to closing. Each start() takes the button on its own object, the two NSClickClose
 * classes adding one if needed, and hands it to bindClick with a small function that calls the
 * component's close method. NSBoardCloseController also settles there which object it will close,
 * so later changes to the hierarchy do not alter the target.
 */
#include "framework/ui/NSBoardCloseControllers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSMaskBehaviour.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(NSBoardCloseController);
ENGINE_REGISTER_COMPONENT(NSBoardCloseUseForVoice);
ENGINE_REGISTER_COMPONENT(NSCloseSelfBase);
ENGINE_REGISTER_COMPONENT(NSBoardController);
ENGINE_REGISTER_COMPONENT(NSClickCloseParentController);
ENGINE_REGISTER_COMPONENT(NSClickCloseSelfController);

namespace {
// Passes null through, so a climb beyond the root ends in null and needs no check at each level.
engine::Transform* up(engine::Transform* t) { return t ? t->parent() : nullptr; }

// Binds `fn` to the button, or logs that the template forgot it.
template <class C, class F>
bool bindClick(C* self, engine::Button* button, const char* who, F fn) {
  if (!button) {
    engine::Log::error("{}::start: \"{}\" has no button", who, self->object().name());
    return false;
  }
  // The listener keeps a handle, not the raw pointer, so a click that comes after the component is
  // destroyed does nothing.
  engine::Handle<C> h(self);
  button->onClick.addListener([h, fn] {
    if (h) fn(h.get());
  });
  return true;
}

engine::Button* ownOrNewButton(engine::SceneObject& o) {
  // An existing button is reused, so the object does not end up with two.
  auto* b = o.getComponent<engine::Button>();
  return b ? b : o.addComponent<engine::Button>();
}
}  // namespace

void NSBoardCloseController::start() {
  button_ = object().getComponent<engine::Button>();
  engine::Transform* parent = transform().parent();
  parent_ = parent ? &parent->object() : nullptr;
  // The grandparent is tested before the great-grandparent, so the nearer board wins; with neither
  // a board, parent_ stays the direct parent.
  if (!closeSelf_) {
    engine::Transform* grand = up(parent);
    engine::Transform* great = up(grand);
    if (grand && grand->object().getComponent<NSMaskBehaviour>())
      parent_ = &grand->object();
    else if (great && great->object().getComponent<NSMaskBehaviour>())
      parent_ = &great->object();
  }
  // Click is virtual, so NSBoardCloseUseForVoice inherits this binding and only overrides Click.
  bindClick(this, button_.get(), "NSBoardCloseController", [](NSBoardCloseController* c) { c->Click(); });
}

void NSBoardCloseController::Click() {
  if (parent_) NSUIExtend::CCClose(&parent_->transform());
}

void NSBoardCloseUseForVoice::Click() {
  // The drawn number ends the clip's path: 2 gives "Audio/community02".
  int n = engine::Random::shared().range(1, 4);
  sb.clear();
  sb += "Audio/";
  sb += "community0";
  sb += std::to_string(n);
  NSAppServices& app = NSAppServices::current();
  app.playBackgroudMusic(sb, 1.f);
  // Looping is switched off on the music source once the clip has been started, so the line is not
  // repeated.
  if (engine::AudioSource* music = app.backgroudMusic()) music->setLoop(false);
  NSBoardCloseController::Click();
}

void NSCloseSelfBase::start() {
  button_ = object().getComponent<engine::Button>();
  bindClick(this, button_.get(), "NSCloseSelfBase", [](NSCloseSelfBase* c) { c->RefreshData(); });
}

void NSCloseSelfBase::RefreshData() { NSUIExtend::CCClose(&transform()); }

void NSClickCloseParentController::start() {
  backBtn_ = ownOrNewButton(object());
  bindClick(this, backBtn_.get(), "NSClickCloseParentController", [](NSClickCloseParentController* c) { c->close(); });
}

void NSClickCloseParentController::close() { NSUIExtend::CCClose(transform().parent()); }

void NSClickCloseSelfController::start() {
  backBtn_ = ownOrNewButton(object());
  bindClick(this, backBtn_.get(), "NSClickCloseSelfController", [](NSClickCloseSelfController* c) { c->close(); });
}

void NSClickCloseSelfController::close() { NSUIExtend::CCClose(&transform()); }
