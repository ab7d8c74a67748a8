#pragma once
// The list of textured triangles one frame shows, in screen pixels (origin at
// the bottom-left, y up), in drawing order. Only the window backend builds it:
// each layer that has something to show (world renderers, canvases, the
// immediate-mode pass) registers a collector, and build() runs them and sorts
// by group, sorting order and the order things were collected in. Headless
// nothing builds it, so headless runs spend nothing on drawing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

struct Texture;

struct DrawVertex {
  Vector2 position;  // screen pixels
  Color color;
  Vector2 uv;  // 0..1, v = 0 at the top row of the texture
};

struct DrawCommand {
  std::shared_ptr<Texture> texture;  // null: untextured (plain colour)
  uint64_t revision = 0;             // bumped by textures that change in memory (glyph atlases)
  std::vector<DrawVertex> vertices;  // a triangle list
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
  // Sort key: group (0 world and camera canvases, 1 overlay canvases, 2 immediate pass), then order, then sequence.
  int group = 0;
  int order = 0;
  int64_t sequence = 0;
};

class DrawList {
 public:
  using Collector = std::function<void(DrawList&)>;

  // Collectors run in the order they were added; returns an id for removeCollector.
  static int addCollector(Collector collector);
  static void removeCollector(int id);

  // Runs every collector for a screen of the given size and sorts the result.
  void build(int screenWidth, int screenHeight);
  void clear() { commands_.clear(); }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // A new command at the end of the current collection; vertices are added by the caller.
  DrawCommand& add(int group, int order, std::shared_ptr<Texture> texture, uint64_t revision = 0);
  // Two triangles for a quad given corner by corner (any winding).
  static void appendQuad(DrawCommand& cmd, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                         const DrawVertex& d);

  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t triangleCount() const;

 private:
  std::vector<DrawCommand> commands_;
  int width_ = 0, height_ = 0;
  int64_t sequence_ = 0;
};

}  // namespace engine
