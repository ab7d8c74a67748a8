/*
 * Renders a glyph the first time it is asked for and packs it into the last page in rows from left
 * to right, adding a page when the last one has no room. The result is cached by face, character
 * and size, blank glyphs included. Entries name pages by index, which holds because pages are
 * never removed.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/resources/Assets.h"
#include "engine/ui/FontFace.h"

namespace engine {

GlyphAtlas& GlyphAtlas::shared() {
  static GlyphAtlas atlas;
  return atlas;
}

int GlyphAtlas::addPage() {
  Page p;
  p.texture = std::make_shared<Texture>();
  p.texture->path = "GlyphAtlas/" + std::to_string(pages_.size());
  p.texture->width = kPageSize;
  p.texture->height = kPageSize;
  // White everywhere with alpha 0, so filtering at a glyph's edge mixes in no dark colour.
  p.texture->rgba.assign(static_cast<size_t>(kPageSize * kPageSize * 4), 0);
  for (size_t i = 0; i < p.texture->rgba.size(); i += 4)
    p.texture->rgba[i] = p.texture->rgba[i + 1] = p.texture->rgba[i + 2] = 255;
  pages_.push_back(std::move(p));
  return static_cast<int>(pages_.size()) - 1;
}

const GlyphAtlas::Entry& GlyphAtlas::glyph(FontFace& face, char32_t cp, int px) {
  auto key = std::make_tuple(&face, cp, px);
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  Entry e{-1, 0, 0, 0, 0, 0, 0, 0, 0};
  GlyphBitmap bm;
  if (face.render(cp, px, bm) && bm.width > 0 && bm.height > 0 && bm.width < kPageSize && bm.height < kPageSize) {
    if (pages_.empty()) addPage();
    Page* page = &pages_.back();
    const int pad = 1;
    // A glyph 30 wide at shelfX 1000 needs 1031 of 1024 pixels, so a new row starts below the
    // tallest glyph of this one.
    if (page->shelfX + bm.width + pad > kPageSize) {
      page->shelfY += page->shelfHeight + pad;
      page->shelfX = 0;
      page->shelfHeight = 0;
    }
    if (page->shelfY + bm.height + pad > kPageSize) {
      addPage();
      // The new page is the last, and growing pages_ may have moved the old one.
      page = &pages_.back();
    }
    int x = page->shelfX, y = page->shelfY;
    auto& rgba = page->texture->rgba;
    for (int row = 0; row < bm.height; ++row)
      for (int col = 0; col < bm.width; ++col)
        rgba[static_cast<size_t>(((y + row) * kPageSize + x + col) * 4 + 3)] =
            bm.coverage[static_cast<size_t>(row * bm.width + col)];
    page->shelfX += bm.width + pad;
    page->shelfHeight = std::max(page->shelfHeight, bm.height);
    page->revision++;
    const float s = static_cast<float>(kPageSize);
    e = {static_cast<int>(pages_.size()) - 1,
         x / s,
         y / s,
         (x + bm.width) / s,
         (y + bm.height) / s,
         bm.width,
         bm.height,
         bm.left,
         bm.top};
  }
  return entries_.emplace(key, e).first->second;
}

}  // namespace engine
