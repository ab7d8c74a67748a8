/*
 * Opens faces through FreeType and shares them: static maps hold weak pointers, so a request finds
 * a face still in use, and a face closes once its last user lets go. A face has one current pixel
 * size and one glyph slot, so metrics() and render() set the size first and copy the results out
 * before another load overwrites them. FreeType's metrics count 64ths of a pixel, hence the
 * divisions by 64.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Runs the set-up once and keeps a failure too, so later calls get null without another try. The
// library is not closed here, so faces held by statics can still be released at exit.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      Log::error("FontFace: FreeType could not be initialised");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>>& openFaces() {
  static std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces;
  return faces;
}
}  // namespace

std::shared_ptr<FontFace> FontFace::open(const std::string& file, int faceIndex) {
  auto key = std::make_pair(file, faceIndex);
  auto& faces = openFaces();
  if (auto it = faces.find(key); it != faces.end())
    if (auto f = it->second.lock()) return f;
  static std::set<std::pair<std::string, int>> reported;
  FT_Library lib = library();
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, file.c_str(), faceIndex, &face) != 0) {
    // insert() reports true only the first time, which keeps a font asked for again and again from
    // filling the log; opening it is still tried on each call.
    if (reported.insert(key).second) Log::error("FontFace::open: cannot open font {} (face {})", file, faceIndex);
    return nullptr;
  }
  std::shared_ptr<FontFace> f(new FontFace());
  f->file_ = file;
  f->index_ = faceIndex;
  f->face_ = face;
  faces[key] = f;
  return f;
}

std::shared_ptr<FontFace> FontFace::open(const Font& font) {
  if (!font.file.empty()) return open(font.file, font.faceIndex);
  if (!font.encoded || font.encoded->empty()) return nullptr;
  // One face per byte buffer while something uses it.
  static std::map<std::pair<const void*, int>, std::weak_ptr<FontFace>> memoryFaces;
  auto key = std::make_pair(static_cast<const void*>(font.encoded.get()), font.faceIndex);
  if (auto it = memoryFaces.find(key); it != memoryFaces.end())
    if (auto f = it->second.lock(); f && f->bytes_ == font.encoded) return f;
  FT_Library lib = library();
  FT_Face face = nullptr;
  if (!lib || FT_New_Memory_Face(lib, font.encoded->data(), static_cast<FT_Long>(font.encoded->size()), font.faceIndex,
                                 &face) != 0) {
    Log::error("FontFace::open: cannot open font {} from memory (face {})", font.path, font.faceIndex);
    return nullptr;
  }
  std::shared_ptr<FontFace> f(new FontFace());
  f->file_ = font.path;
  f->index_ = font.faceIndex;
  // FreeType reads the buffer in place, so the face must keep it alive.
  f->bytes_ = font.encoded;
  f->face_ = face;
  memoryFaces[key] = f;
  return f;
}

std::shared_ptr<FontFace> FontFace::defaultFace() {
  // Held for the whole run: the default face is used by nearly every text.
  static std::shared_ptr<FontFace> face;
  if (face) return face;
  // A failure is not remembered: while both fonts fail to open, each call tries them again.
  if (auto font = Resources::shared().defaultFont()) face = open(*font);
  if (!face) face = open(kSystemChineseFont, 0);
  return face;
}

FontFace::~FontFace() {
  // Runs before bytes_ is destroyed, so FreeType closes the face while its memory still exists.
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

void FontFace::setSize(int px) {
  if (px == currentSize_) return;
  FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(px));
  currentSize_ = px;
}

const FontFace::SizeMetrics& FontFace::sizeMetrics(int px) {
  if (auto it = sizes_.find(px); it != sizes_.end()) return it->second;
  setSize(px);
  FT_Face f = static_cast<FT_Face>(face_);
  SizeMetrics m{f->size->metrics.ascender / 64.f, f->size->metrics.descender / 64.f, f->size->metrics.height / 64.f};
  return sizes_.emplace(px, m).first->second;
}

float FontFace::ascender(int px) { return sizeMetrics(px).ascender; }
float FontFace::descender(int px) { return sizeMetrics(px).descender; }
float FontFace::lineHeight(int px) { return sizeMetrics(px).lineHeight; }

// Index 0 is FreeType's answer for a character the font lacks.
bool FontFace::hasGlyph(char32_t cp) { return FT_Get_Char_Index(static_cast<FT_Face>(face_), cp) != 0; }

const GlyphMetrics& FontFace::metrics(char32_t cp, int px) {
  // The size fills the upper 32 bits and the character the lower, so size 16 and U+0041 give
  // 0x1000000041.
  uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphMetrics m;
  setSize(px);
  FT_Face f = static_cast<FT_Face>(face_);
  if (FT_Load_Char(f, cp, FT_LOAD_DEFAULT) == 0) {
    const FT_Glyph_Metrics& g = f->glyph->metrics;
    m.advance = f->glyph->advance.x / 64.f;
    m.bearingX = g.horiBearingX / 64.f;
    m.bearingY = g.horiBearingY / 64.f;
    m.width = g.width / 64.f;
    m.height = g.height / 64.f;
  }
  // A failed load is cached as zeros and not tried again.
  return glyphs_.emplace(key, m).first->second;
}

bool FontFace::render(char32_t cp, int px, GlyphBitmap& out) {
  setSize(px);
  FT_Face f = static_cast<FT_Face>(face_);
  if (FT_Load_Char(f, cp, FT_LOAD_RENDER) != 0) return false;
  const FT_Bitmap& b = f->glyph->bitmap;
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  out.left = f->glyph->bitmap_left;
  out.top = f->glyph->bitmap_top;
  // Rows in FreeType's bitmap are pitch bytes apart and may be padded: at width 5 and pitch 8, row
  // 2 is read from byte 16 and written at byte 10.
  out.coverage.assign(static_cast<size_t>(out.width * out.height), 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<size_t>(y * out.width + x)] = b.buffer[y * b.pitch + x];
  return true;
}

}  // namespace engine
