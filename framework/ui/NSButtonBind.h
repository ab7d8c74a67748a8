#pragma once
// A button's tap calling a member of a component. The listener holds the
// component by handle, so a tap after the component is gone does nothing; a
// missing button binds nothing.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace NSButtonBind {

template <class B>
void onTap(const engine::Handle<engine::Button>& button, B* target, void (B::*fn)()) {
  engine::Button* b = button.get();
  if (!b) return;
  engine::Handle<B> self(target);
  b->onClick.addListener([self, fn] {
    if (B* t = self.get()) (t->*fn)();
  });
}

}  // namespace NSButtonBind
