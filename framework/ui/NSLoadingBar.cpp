/*
 * Turns a current value and a total into a fill and a caption. awake() looks up the fill, the text
 * and the full-width measures once; the setters then either move the fill's right edge through
 * setValue(float) or set an image's fill amount in the Mask variants, which leave value_
 * untouched. The animations call these same setters step by step.
 */
#include "framework/ui/NSLoadingBar.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"

ENGINE_REGISTER_COMPONENT(NSLoadingBar);

namespace {
// The rectangles of the object and its active descendants, in hierarchy order.
std::vector<engine::RectTransform*> rectangles(engine::SceneObject& o) {
  std::vector<engine::RectTransform*> out;
  auto walk = [&](auto&& self, engine::SceneObject& n) -> void {
    // An inactive object ends the walk for its whole subtree, so the positions in the list depend
    // on what is active at the time of the call.
    if (!n.activeInHierarchy()) return;
    if (auto* rt = engine::RectTransform::of(n)) out.push_back(rt);
    for (engine::Transform* child : n.transform().children()) self(self, child->object());
  };
  walk(walk, o);
  return out;
}
}  // namespace

void NSLoadingBar::awake() {
  auto rects = rectangles(object());
  // Entry 0 is the bar itself when it has a rectangle, which makes entry 1 the fill.
  if (rects.size() > 1) top_ = &rects[1]->object();
  text_ = object().getComponentInChildren<engine::Text>(false);
  if (auto* own = engine::RectTransform::of(object())) maxWidth_ = own->rect().width - 4.f;
  // This offset stands for a full bar, so it has to be read before setValue first moves the edge.
  if (auto* t = top()) delta_w = t->offsetMax().x;
}

engine::RectTransform* NSLoadingBar::top() const { return top_ ? engine::RectTransform::of(*top_) : nullptr; }

void NSLoadingBar::setValue(float v) {
  value_ = std::min(1.f, v);
  // With delta_w -2 and maxWidth_ 196, a value of 0.5 puts the right edge at -2 - 98 = -100, and a
  // value of 1 puts it back at -2.
  if (auto* t = top()) t->setOffsetMax({delta_w - (1.f - value_) * maxWidth_, t->offsetMax().y});
}

void NSLoadingBar::setText(const std::string& text) {
  if (text_) text_->setText(text);
}

void NSLoadingBar::caption(float current, float all) {
  // The casts drop fractions, so 3.9 of 10 reads "3/10".
  setText(fmt::format("{0}/{1}", static_cast<int>(current), static_cast<int>(all)));
}

void NSLoadingBar::setValue(float current, float all) {
  caption(current, all);
  setValue(ratio(current, all));
}

void NSLoadingBar::setValueWithoutText(float current, float all) { setValue(ratio(current, all)); }

void NSLoadingBar::setValueMask(float current, float all) {
  caption(current, all);
  if (auto* t = top())
    if (auto* img = t->object().getComponent<engine::Image>()) img->setFillAmount(ratio(current, all));
}

void NSLoadingBar::setStoneValue(float current, float all) {
  // The test for 0 comes first to avoid the division; a total of 0 gets the plain caption.
  if (all != 0.f && current / all >= 1.f)
    setText(NSLocalize::localizeForCode("可签约"));
  else
    caption(current, all);
  setValue(ratio(current, all));
}

void NSLoadingBar::loadingSetValue(float current, float all) {
  // The cap applies to the caption and the fill alike, so a current of 130 reads "100 %".
  float c = current > 100.f ? 100.f : current;
  setText(fmt::format("{} %", c));
  setValue(ratio(c, all));
}

void NSLoadingBar::loadingSetValueMask(float current, float all) {
  float c = current > 100.f ? 100.f : current;
  setText(fmt::format("{} %", c));
  engine::RectTransform* t = top();
  if (t)
    if (auto* img = t->object().getComponent<engine::Image>()) img->setFillAmount(ratio(c, all));
  auto rects = rectangles(object());
  // The third rectangle travels with the fill: at a ratio of 0.5 and a sizeDelta x of 400 its x is
  // 200 - 30 = 170.
  if (rects.size() > 2 && t) rects[2]->setLocalPosition({ratio(c, all) * t->sizeDelta().x - 30.f, 35.f, 0.f});
}

engine::Task NSLoadingBar::setAnimationValue(float current, float old, float all) {
  return animate(current, old, all, false);
}

engine::Task NSLoadingBar::setAnimationValueMask(float current, float old, float all) {
  return animate(current, old, all, true);
}

engine::Task NSLoadingBar::animate(float current, float old, float all, bool mask) {
  if (old > all) {
    engine::Log::warning("NSLoadingBar::setAnimationValue,  old:{1} > all:{2} ----- current:{0}", current, old, all);
    co_return;
  }
  float max = std::min(all, current);
  // From 0 to 5 of 10 with stepCount 10 the step is 0.5, so the loop shows 0, 0.5 and so on up to
  // 5, waiting 0.01 s after each.
  float step = (max - old) / stepCount;
  // Nothing to fill (no step forward): the final value at once.
  if (step > 0.f) {
    // Counted steps, so a step too small to change the sum cannot loop for ever.
    for (int i = 0; i <= static_cast<int>(stepCount); ++i) {
      float v = old + step * static_cast<float>(i);
      if (v > max) break;
      mask ? setValueMask(v, all) : setValue(v, all);
      co_await engine::waitSeconds(0.01f);
    }
  }
  // The last call uses the uncapped current: 12 of 10 animates up to 10, then the caption reads
  // "12/10".
  mask ? setValueMask(current, all) : setValue(current, all);
}
