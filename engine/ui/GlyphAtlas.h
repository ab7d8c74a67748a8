#pragma once
// Glyph bitmaps packed into in-memory textures for drawing text: white pixels
// whose alpha is the glyph's coverage, so the vertex colour tints them. Only
// the window's drawing asks for glyphs, so headless runs render none.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace engine {

struct Texture;
class FontFace;

class GlyphAtlas {
 public:
  struct Entry {
    int page = -1;         // -1: nothing to draw (blank glyph)
    float u0, v0, u1, v1;  // texture coordinates, v = 0 at the top
    int width, height, left, top;
  };

  static GlyphAtlas& shared();

  const Entry& glyph(FontFace& face, char32_t codepoint, int pixelSize);
  const std::shared_ptr<Texture>& page(int index) const { return pages_[static_cast<size_t>(index)].texture; }
  // Changes whenever glyphs are added to the page, so the backend re-uploads it.
  uint64_t revision(int index) const { return pages_[static_cast<size_t>(index)].revision; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

  static constexpr int kPageSize = 1024;

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    uint64_t revision = 1;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  int addPage();

  std::vector<Page> pages_;
  std::map<std::tuple<const FontFace*, char32_t, int>, Entry> entries_;
};

}  // namespace engine
