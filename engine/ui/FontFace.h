#pragma once
// One face of a font file opened through FreeType, with the metrics of its
// glyphs cached per pixel size (layout asks for them again and again) and the
// glyph bitmaps rendered on demand for drawing. Faces are shared by file and
// face index. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/resources/Assets.h"

namespace engine {

struct GlyphMetrics {
  float advance = 0.f;   // pixels to the next pen position
  float bearingX = 0.f;  // pen to the left edge of the ink
  float bearingY = 0.f;  // baseline to the top edge of the ink
  float width = 0.f;
  float height = 0.f;
};

struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;          // pen to the left edge, baseline to the top row
  std::vector<uint8_t> coverage;  // width * height, rows from the top
};

class FontFace {
 public:
  // Null (and one error logged per file) when the file cannot be opened.
  static std::shared_ptr<FontFace> open(const std::string& file, int faceIndex = 0);
  // The face of a font resource: from its file, or from the bytes it carries (a bundle's font).
  static std::shared_ptr<FontFace> open(const Font& font);
  // The face used when a text has no font of its own: the built-in default font when
  // the resources have one, else the system's Chinese font.
  static std::shared_ptr<FontFace> defaultFace();
  static constexpr const char* kSystemChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& file() const { return file_; }
  int faceIndex() const { return index_; }

  const GlyphMetrics& metrics(char32_t codepoint, int pixelSize);
  float ascender(int pixelSize);
  float descender(int pixelSize);  // negative: below the baseline
  float lineHeight(int pixelSize);
  bool hasGlyph(char32_t codepoint);
  bool render(char32_t codepoint, int pixelSize, GlyphBitmap& out);
  size_t cachedGlyphCount() const { return glyphs_.size(); }

 private:
  FontFace() = default;
  void setSize(int pixelSize);
  struct SizeMetrics {
    float ascender, descender, lineHeight;
  };
  const SizeMetrics& sizeMetrics(int pixelSize);

  std::string file_;
  int index_ = 0;
  EncodedBytes bytes_;    // a face opened from memory reads them while it lives
  void* face_ = nullptr;  // FT_Face
  int currentSize_ = 0;
  std::unordered_map<uint64_t, GlyphMetrics> glyphs_;
  std::unordered_map<int, SizeMetrics> sizes_;
};

}  // namespace engine
