/*
 * Rebuilds a frame's draw commands from the registered collectors: build() empties the list, each
 * collector calls add() and fills in the vertices, and the sort settles the drawing order. The
 * collectors are shared by all draw lists.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<int, DrawList::Collector>& collectors() {
  // Created on first use, so that static initialisers in other files can register before this
  // file's own statics are set up.
  static std::map<int, DrawList::Collector> list;
  return list;
}
int nextCollectorId = 1;
}  // namespace

int DrawList::addCollector(Collector collector) {
  // Ids only grow and the map is ordered by id, which makes collectors run in the order they were
  // added.
  int id = nextCollectorId++;
  collectors().emplace(id, std::move(collector));
  return id;
}

void DrawList::removeCollector(int id) { collectors().erase(id); }

void DrawList::build(int screenWidth, int screenHeight) {
  commands_.clear();
  width_ = screenWidth;
  height_ = screenHeight;
  sequence_ = 0;
  for (auto& [id, collect] : collectors()) collect(*this);
  std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

DrawCommand& DrawList::add(int group, int order, std::shared_ptr<Texture> texture, uint64_t revision) {
  // The reference is good only until the next add(), which may move the commands.
  DrawCommand& c = commands_.emplace_back();
  c.group = group;
  c.order = order;
  c.sequence = sequence_++;
  c.texture = std::move(texture);
  c.revision = revision;
  return c;
}

void DrawList::appendQuad(DrawCommand& cmd, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                          const DrawVertex& d) {
  // The triangles share the diagonal a-c, so the corners must follow each other around the quad.
  cmd.vertices.insert(cmd.vertices.end(), {a, b, c, a, c, d});
}

size_t DrawList::triangleCount() const {
  size_t n = 0;
  for (auto& c : commands_) n += c.vertices.size() / 3;
  return n;
}

}  // namespace engine
