/*
 * Runs onGui() on the enabled behaviours, records what they draw as items and turns these into
 * draw commands. run() makes a pass ahead of drawing to see whether anything changed, and
 * collect() then uses that same pass instead of calling onGui() twice. Items, depth and the pass
 * flag are shared by the whole program.
 */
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

struct Item {
  Rect screen;  // pixels from the top-left corner
  std::shared_ptr<Texture> texture;
  Color tint;
  int depth = 0;
  bool operator==(const Item&) const = default;
};
std::vector<Item> items;  // of the latest pass
bool kept = false;        // items are from a run() that no collect() has used yet
bool inPass = false;
int currentDepth = 0;

void runPass() {
  items.clear();
  // onGui() may enable or disable behaviours, which changes the list, so the loop walks a copy.
  // One enabled during the pass waits for the next pass.
  auto copy = behaviours();
  inPass = true;
  for (auto& h : copy) {
    if (!h || !h->isActiveAndEnabled()) continue;
    currentDepth = 0;
    try {
      h->onGui();
    } catch (const std::exception& e) {
      // A failing behaviour keeps the items it drew before the exception, and the others still get
      // their turn.
      Log::error("ImmediateGui::collect: {} failed: {}", h->typeName(), e.what());
    }
  }
  inPass = false;
  currentDepth = 0;
}
}  // namespace

void GuiBehaviour::onEnable() { behaviours().push_back(this); }

void GuiBehaviour::onDisable() {
  auto& list = behaviours();
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& h) { return !h || h.get() == this; }), list.end());
}

int ImmediateGui::depth() { return currentDepth; }
void ImmediateGui::setDepth(int d) { currentDepth = d; }

void ImmediateGui::drawTexture(const Rect& r, std::shared_ptr<Texture> texture, Color tint) {
  if (!inPass) return;
  items.push_back({r, std::move(texture), tint, currentDepth});
}

bool ImmediateGui::run() {
  std::vector<Item> before = std::move(items);
  runPass();
  kept = true;
  // Order counts as well as content. Textures compare by pointer, so new pixels in the same
  // texture are no difference.
  return items != before;
}

void ImmediateGui::collect(DrawList& list) {
  if (!kept) runPass();
  // A kept pass serves one collect(); another one without run() in between makes a fresh pass.
  kept = false;
  const float h = static_cast<float>(list.screenHeight());
  for (const Item& item : items) {
    // Lower depth on top: order by the negated depth.
    DrawCommand& cmd = list.add(2, -item.depth, item.texture);
    const Rect& r = item.screen;
    // Flips y from top-down to bottom-up: on a screen 600 high, an item at y 10 with height 50
    // spans 590 down to 540.
    float x0 = r.x, x1 = r.x + r.width, yTop = h - r.y, yBottom = h - (r.y + r.height);
    DrawList::appendQuad(cmd, {{x0, yBottom}, item.tint, {0, 1}}, {{x0, yTop}, item.tint, {0, 0}},
                         {{x1, yTop}, item.tint, {1, 0}}, {{x1, yBottom}, item.tint, {1, 1}});
  }
}

namespace {
[[maybe_unused]] const int registered = DrawList::addCollector(&ImmediateGui::collect);
}

}  // namespace engine
