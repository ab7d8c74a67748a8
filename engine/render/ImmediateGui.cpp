#include "engine/render/ImmediateGui.h"

#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
std::vector<Handle<GuiBehaviour>>& behaviours() {
  static std::vector<Handle<GuiBehaviour>> list;
  return list;
}
DrawList* activeList = nullptr;
int currentDepth = 0;
}  // namespace

void GuiBehaviour::onEnable() { behaviours().push_back(this); }

void GuiBehaviour::onDisable() {
  auto& list = behaviours();
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& h) { return !h || h.get() == this; }), list.end());
}

int ImmediateGui::depth() { return currentDepth; }
void ImmediateGui::setDepth(int d) { currentDepth = d; }

void ImmediateGui::drawTexture(const Rect& r, std::shared_ptr<Texture> texture, Color tint) {
  if (!activeList) return;
  const float h = static_cast<float>(activeList->screenHeight());
  // Lower depth on top: order by the negated depth.
  DrawCommand& cmd = activeList->add(2, -currentDepth, std::move(texture));
  float x0 = r.x, x1 = r.x + r.width, yTop = h - r.y, yBottom = h - (r.y + r.height);
  DrawList::appendQuad(cmd, {{x0, yBottom}, tint, {0, 1}}, {{x0, yTop}, tint, {0, 0}}, {{x1, yTop}, tint, {1, 0}},
                       {{x1, yBottom}, tint, {1, 1}});
}

void ImmediateGui::collect(DrawList& list) {
  auto copy = behaviours();
  activeList = &list;
  for (auto& h : copy) {
    if (!h || !h->isActiveAndEnabled()) continue;
    currentDepth = 0;
    try {
      h->onGui();
    } catch (const std::exception& e) {
      Log::error("ImmediateGui::collect: {} failed: {}", h->typeName(), e.what());
    }
  }
  activeList = nullptr;
  currentDepth = 0;
}

namespace {
[[maybe_unused]] const int registered = DrawList::addCollector(&ImmediateGui::collect);
}

}  // namespace engine
