#pragma once
// Moving a scrolling list the way a player does, through the pointer path the
// window feeds (the event system): drags up or down across the list's view and
// turns of the mouse wheel over it, frame by frame, until the list shows its
// end or its top; and where a widget lies against the view.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace testsupport {

// The screen box of a rectangle, and of a widget's rectangle.
inline engine::Rect screenBox(const engine::RectTransform& rt) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const engine::Vector3& w : rt.worldCorners()) {
    const engine::Vector2 s = rt.worldToScreenPoint(w);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
inline engine::Rect screenBox(const engine::Component& c) {
  engine::RectTransform* rt = engine::RectTransform::of(c.object());
  return rt ? screenBox(*rt) : engine::Rect{};
}

inline engine::Vector2 screenCentre(const engine::Component& c) { return screenBox(c).center(); }

// Whether all of a widget lies inside the list's view (so a tap anywhere on it reaches it).
inline bool shownWhole(const engine::ScrollRect& list, const engine::Component& c) {
  const engine::RectTransform* view = list.viewport();
  if (!view) return false;
  const engine::Rect v = screenBox(*view), w = screenBox(c);
  const float eps = 0.5f;
  return w.xMin() >= v.xMin() - eps && w.xMax() <= v.xMax() + eps && w.yMin() >= v.yMin() - eps &&
         w.yMax() <= v.yMax() + eps;
}

// How far the list's content reaches beyond its view, in the view's units.
inline float hiddenHeight(const engine::ScrollRect& list) {
  const engine::RectTransform* content = list.content();
  const engine::RectTransform* view = list.viewport();
  return content && view ? std::max(0.f, content->rect().height - view->rect().height) : 0.f;
}

// The list shows its end (or its top), within half a pixel.
inline bool atEnd(const engine::ScrollRect& list) {
  return std::fabs(list.verticalNormalizedPosition()) * hiddenHeight(list) < 0.5f;
}
inline bool atTop(const engine::ScrollRect& list) {
  return std::fabs(1.f - list.verticalNormalizedPosition()) * hiddenHeight(list) < 0.5f;
}

enum class Means { Drag, Wheel };
enum class Toward { End, Top };

// Moves the list toward its end or top by drags across a third of its view, or by wheel notches over
// its centre, running `frames` between moves so it settles, until it rests there; false when it did
// not within `bound` moves.
inline bool scrollList(engine::ScrollRect& list, Means means, Toward toward, const std::function<void()>& frames,
                       int bound = 200) {
  const engine::RectTransform* view = list.viewport();
  if (!view) return false;
  auto done = [&] { return toward == Toward::End ? atEnd(list) : atTop(list); };
  // At the end or beyond it (an elastic list then springs back).
  auto reached = [&] {
    const float p = list.verticalNormalizedPosition(), h = hiddenHeight(list);
    return toward == Toward::End ? p * h < 0.5f : (1.f - p) * h < 0.5f;
  };
  auto& events = engine::EventSystem::shared();
  for (int i = 0; i < bound && !reached(); ++i) {
    const engine::Rect v = screenBox(*view);
    const engine::Vector2 c = v.center();
    // Screen y grows upward: pulling up shows the rows below.
    const float reach = v.height / 3.f * (toward == Toward::End ? 1.f : -1.f);
    if (means == Means::Drag)
      events.drag({c.x, c.y - reach / 2.f}, {c.x, c.y + reach / 2.f});
    else
      events.scroll(c, {0.f, toward == Toward::End ? -engine::Window::WheelStep : engine::Window::WheelStep});
    frames();
  }
  // An elastic list springs back from beyond its end over a few frames.
  for (int i = 0; i < 60 && !done(); ++i) frames();
  return done();
}

}  // namespace testsupport
