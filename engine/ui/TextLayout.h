#pragma once
// Lays text out in a box: UTF-8 decoding, optional rich-text tags (<b>, <i>,
// <color=#rrggbb[aa]|name>, <size=n>), line breaks and wrapping, alignment and
// vertical truncation, with glyph metrics from FreeType. Every character of
// the shown text (tags removed) that is laid out gets one quad of four
// vertices, blank ones included, so vertex 4i belongs to character i.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FontFace;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  std::shared_ptr<FontFace> face;  // null: the default face
  int fontSize = 14;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1.f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 extents{};          // box size; 0 on an axis: unbounded there
  Vector2 pivot{0.5f, 0.5f};  // where the box's origin lies within it
  float scaleFactor = 1.f;    // vertices come out multiplied by this (pixels per unit)
};

struct LaidGlyph {
  char32_t codepoint = 0;
  Vector2 origin;  // pen position on the baseline, local units
  int size = 14;   // font size of this character
  Color color;
  bool blank = true;
};

struct TextLayoutResult {
  std::vector<UiVertex> vertices;  // 4 per laid-out character: top-left, top-right, bottom-right, bottom-left
  std::vector<LaidGlyph> glyphs;   // one per laid-out character
  int characterCount = 0;          // characters of the shown text
  int lineCount = 0;
  float width = 0.f;   // widest line, local units
  float height = 0.f;  // all lines
};

class TextLayout {
 public:
  static TextLayoutResult layout(std::string_view text, const TextSettings& settings);
  // Width of the widest line when nothing wraps.
  static float preferredWidth(std::string_view text, const TextSettings& settings);
  // Height of all lines wrapped at the settings' box width.
  static float preferredHeight(std::string_view text, const TextSettings& settings);
  // The text as shown (rich-text tags removed when rich text is on), as code points.
  static std::u32string visibleText(std::string_view text, bool richText);
};

}  // namespace engine
