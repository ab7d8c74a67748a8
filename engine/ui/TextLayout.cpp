/*
 * Turns UTF-8 text with optional colour and size tags into placed glyphs and quads. layout decodes
 * the bytes, has style strip the tags and give each remaining character a colour and size,
 * measures the advances, breaks lines, cuts those that do not fit and places the rest by
 * alignment. It works in local units with the origin at the pivot and y upward; only the vertices
 * are multiplied by scaleFactor. The preferred sizes come from the same layout with some limits
 * lifted.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ui/FontFace.h"

namespace engine {

namespace {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many bytes follow; -1 marks a byte that cannot start
    // a sequence.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + static_cast<size_t>(n) >= s.size()) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so decoding picks up again at the next good lead byte.
      ++i;
      continue;
    }
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

struct StyledChar {
  char32_t cp;
  Color color;
  int size;
};

// Names must match exactly, case included; c is left alone when the result is false.
bool namedColor(std::u32string_view name, Color& c) {
  static const std::pair<const char*, Color> names[] = {{"white", Color::white()},
                                                        {"black", Color::black()},
                                                        {"red", Color::red()},
                                                        {"green", Color::green()},
                                                        {"blue", Color::blue()},
                                                        {"yellow", Color::yellow()},
                                                        {"grey", Color::gray()},
                                                        {"gray", Color::gray()},
                                                        {"orange", Color{1.f, 0.647f, 0.f, 1.f}},
                                                        {"cyan", Color{0.f, 1.f, 1.f, 1.f}},
                                                        {"magenta", Color{1.f, 0.f, 1.f, 1.f}}};
  for (auto& [n, col] : names) {
    std::string_view sv(n);
    if (sv.size() == name.size() && std::equal(sv.begin(), sv.end(), name.begin())) {
      c = col;
      return true;
    }
  }
  // A # with six digits, or eight with alpha: #FF8000 gives 1, 0.502, 0 and alpha 1.
  if (name.size() != 7 && name.size() != 9) return false;
  if (name[0] != U'#') return false;
  std::string hex;
  for (char32_t ch : name.substr(1)) {
    if (!std::isxdigit(static_cast<int>(ch))) return false;
    hex.push_back(static_cast<char>(ch));
  }
  auto byte = [&](size_t i) { return static_cast<float>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
  c = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f};
  return true;
}

// Splits rich-text tags off; a tag that is not understood stays as text.
std::vector<StyledChar> style(const std::u32string& text, const TextSettings& s) {
  std::vector<StyledChar> out;
  out.reserve(text.size());
  // Open tags stack up here and in sizes. The bottom entry is the text's own setting, which
  // closing tags never remove.
  std::vector<Color> colors{s.color};
  std::vector<int> sizes{s.fontSize};
  for (size_t i = 0; i < text.size(); ++i) {
    if (s.richText && text[i] == U'<') {
      size_t close = text.find(U'>', i);
      if (close != std::u32string::npos) {
        std::u32string_view tag(text.data() + i + 1, close - i - 1);
        bool known = true;
        // Bold and italic tags are taken out of the text but change nothing in the result.
        if (tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i") {
        } else if (tag.substr(0, 6) == U"color=") {
          Color c;
          if (namedColor(tag.substr(6), c))
            colors.push_back(c);
          else
            known = false;
        } else if (tag == U"/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.substr(0, 5) == U"size=") {
          // Capped at 1000 while it is read, so a long run of digits cannot overflow.
          int n = 0;
          bool digits = tag.size() > 5;
          for (char32_t ch : tag.substr(5)) {
            if (ch < U'0' || ch > U'9')
              digits = false;
            else
              n = std::min(n * 10 + static_cast<int>(ch - U'0'), 1000);
          }
          if (digits && n > 0)
            sizes.push_back(n);
          else
            known = false;
        } else if (tag == U"/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else {
          known = false;
        }
        if (known) {
          // Jumps to the closing bracket; the loop's increment then moves past it.
          i = close;
          continue;
        }
      }
    }
    // A tag that is not understood ends up here: its < is kept and scanning goes on with the next
    // character.
    out.push_back({text[i], colors.back(), sizes.back()});
  }
  return out;
}

bool isBreakable(char32_t c) { return c == U' ' || c == U'\t'; }
// Ideographs and kana break anywhere.
bool isWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

struct Line {
  size_t begin, end;  // character range
  float width;        // without trailing blanks
  float ascender, height;
};

int pixelSize(int size) { return std::clamp(size, 1, 512); }

}  // namespace

std::u32string TextLayout::visibleText(std::string_view text, bool richText) {
  TextSettings s;
  s.richText = richText;
  std::u32string out;
  for (auto& c : style(decodeUtf8(text), s)) out.push_back(c.cp);
  return out;
}

TextLayoutResult TextLayout::layout(std::string_view text, const TextSettings& s) {
  TextLayoutResult r;
  // If there is still no face, advances stay 0, line heights come from the pixel size and every
  // glyph is blank.
  std::shared_ptr<FontFace> face = s.face ? s.face : FontFace::defaultFace();
  std::vector<StyledChar> chars = style(decodeUtf8(text), s);
  r.characterCount = static_cast<int>(chars.size());
  if (chars.empty()) return r;
  std::vector<float> advance(chars.size(), 0.f);
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i].cp;
    if (c == U'\n' || c == U'\r' || !face) continue;
    // A tab is as wide as four spaces.
    advance[i] = face->metrics(c == U'\t' ? U' ' : c, pixelSize(chars[i].size)).advance * (c == U'\t' ? 4.f : 1.f);
  }

  // Break into lines.
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.extents.x > 0;
  std::vector<Line> lines;
  auto finish = [&](size_t b, size_t e) {
    Line l{b, e, 0.f, 0.f, 0.f};
    float pen = 0.f, inked = 0.f;
    int maxSize = 0;
    for (size_t i = b; i < e; ++i) {
      pen += advance[i];
      // Trailing blanks do not count towards the width, so they do not shift centred or
      // right-aligned lines.
      if (!isBreakable(chars[i].cp) && chars[i].cp != U'\n') inked = pen;
      maxSize = std::max(maxSize, chars[i].size);
    }
    // An empty range, as after a final newline, has no size of its own: it takes that of the next
    // character, or the font size at the end of the text.
    if (maxSize == 0) maxSize = e > b ? chars[b].size : (b < chars.size() ? chars[b].size : s.fontSize);
    int px = pixelSize(maxSize);
    l.width = inked;
    l.ascender = face ? face->ascender(px) : static_cast<float>(px);
    l.height = (face ? face->lineHeight(px) : static_cast<float>(px)) * s.lineSpacing;
    lines.push_back(l);
  };
  size_t lineStart = 0;
  float pen = 0.f;
  size_t lastBreak = SIZE_MAX;  // index after the last blank in this line
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i].cp;
    if (c == U'\n') {
      finish(lineStart, i + 1);
      lineStart = i + 1;
      pen = 0.f;
      lastBreak = SIZE_MAX;
      continue;
    }
    // Blanks never cause a break and may hang over the edge. Requiring i > lineStart leaves at
    // least one character on a line, however narrow the box.
    if (wrap && !isBreakable(c) && pen + advance[i] > s.extents.x + 0.01f && i > lineStart) {
      size_t cut = i;
      // Without a break point the word itself is split at i. With advances of 10 and a width of
      // 50, "aaa bbb" overflows at its second b and is cut before the first.
      if (!isWide(c) && lastBreak != SIZE_MAX && lastBreak > lineStart && lastBreak <= i) cut = lastBreak;
      finish(lineStart, cut);
      lineStart = cut;
      pen = 0.f;
      // The part of the word carried over already takes up room in the new line.
      for (size_t k = cut; k < i; ++k) pen += advance[k];
      lastBreak = SIZE_MAX;
    }
    pen += advance[i];
    // A wide character also leaves a break point behind it, so a word that follows can move down
    // whole.
    if (isBreakable(c) || isWide(c)) lastBreak = i + 1;
  }
  finish(lineStart, chars.size());

  float total = 0.f;
  for (auto& l : lines) {
    total += l.height;
    // Lines cut below still count towards the width.
    r.width = std::max(r.width, l.width);
  }
  // Lines that do not fit the box's height are cut.
  size_t shown = lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate && s.extents.y > 0) {
    float h = 0.f;
    shown = 0;
    for (auto& l : lines) {
      // Stops at the first line that does not fit: a height of 50 with lines of 20 shows two, and
      // the total used for alignment becomes 40.
      if (h + l.height > s.extents.y + 0.01f) break;
      h += l.height;
      ++shown;
    }
    total = h;
  }
  r.height = total;
  r.lineCount = static_cast<int>(shown);

  // The box's lower left corner seen from the pivot: pivot 0.5 and width 100 put the left edge at
  // -50.
  const float boxX = -s.pivot.x * s.extents.x, boxY = -s.pivot.y * s.extents.y;
  // Relies on the TextAnchor values running row by row from the upper left, three to a row.
  const int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  // For a box from 0 to 50 and 40 of lines, the top is at 50, 45 or 40.
  float top = row == 0   ? boxY + s.extents.y
              : row == 1 ? boxY + s.extents.y - (s.extents.y - total) * 0.5f
                         : boxY + total;
  const float k = s.scaleFactor;
  for (size_t li = 0; li < shown; ++li) {
    const Line& l = lines[li];
    float x = col == 0 ? boxX : col == 1 ? boxX + (s.extents.x - l.width) * 0.5f : boxX + s.extents.x - l.width;
    float baseline = top - l.ascender;
    float penX = x;
    for (size_t i = l.begin; i < l.end; ++i) {
      const StyledChar& ch = chars[i];
      LaidGlyph g{ch.cp, {penX, baseline}, ch.size, ch.color, true};
      // A blank keeps this empty quad, so glyph i owns the four vertices from i * 4, which
      // Text::populateMesh counts on.
      float x0 = penX, x1 = penX, y0 = baseline, y1 = baseline;
      if (face && ch.cp != U'\n' && ch.cp != U'\r' && !isBreakable(ch.cp)) {
        const GlyphMetrics& m = face->metrics(ch.cp, pixelSize(ch.size));
        if (m.width > 0 && m.height > 0) {
          g.blank = false;
          x0 = penX + m.bearingX;
          x1 = x0 + m.width;
          y1 = baseline + m.bearingY;
          y0 = y1 - m.height;
        }
      }
      r.glyphs.push_back(g);
      r.vertices.push_back({{x0 * k, y1 * k, 0}, ch.color, {0, 0}});
      r.vertices.push_back({{x1 * k, y1 * k, 0}, ch.color, {1, 0}});
      r.vertices.push_back({{x1 * k, y0 * k, 0}, ch.color, {1, 1}});
      r.vertices.push_back({{x0 * k, y0 * k, 0}, ch.color, {0, 1}});
      penX += advance[i];
    }
    top -= l.height;
  }
  return r;
}

float TextLayout::preferredWidth(std::string_view text, const TextSettings& settings) {
  TextSettings s = settings;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // With no box, lines end only at newlines and the result is the width of the longest one.
  s.extents = {};
  return layout(text, s).width;
}

float TextLayout::preferredHeight(std::string_view text, const TextSettings& settings) {
  TextSettings s = settings;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // The width and wrap mode stay as given, so wrapped lines add to the height.
  s.extents.y = 0;
  return layout(text, s).height;
}

}  // namespace engine
