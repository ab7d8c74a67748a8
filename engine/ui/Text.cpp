/*
 * Keeps a cached text layout up to date and turns it into quads. Setters mark the layout stale,
 * and refresh, reached through layout() or lateUpdate, makes it again when the key of its inputs
 * differs. populateMesh scales the cached vertices back to local units, while draw builds its own
 * quads from the glyph origins and atlas entries chosen for the on-screen size. A new layout only
 * sets notifyPending_; the listeners run later, in lateUpdate.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChangeMark.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Assets.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  settingsChanged_ = true;
  ChangeMark::bump();
}

void Text::setFont(std::shared_ptr<Font> font) {
  if (font == font_) return;
  font_ = std::move(font);
  // Dropped so that the next face() opens the new font.
  face_.reset();
  settingsChanged_ = true;
  ChangeMark::bump();
}

std::shared_ptr<FontFace> Text::face() const {
  if (!face_) {
    if (font_) face_ = FontFace::open(*font_);
    // Taken when no font is set, and also when opening it gave nothing.
    if (!face_) face_ = FontFace::defaultFace();
  }
  return face_;
}

float Text::pixelsPerUnit() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.f;
}

TextSettings Text::generationSettings(Vector2 extents) const {
  TextSettings s;
  s.face = face();
  s.fontSize = fontSize_;
  s.color = color();
  s.alignment = alignment_;
  s.richText = richText_;
  s.lineSpacing = lineSpacing_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  float ppu = pixelsPerUnit();
  // The box comes in pixels but the layout works in local units: 200 pixels at a scale of 2 are
  // 100 units. scaleFactor later brings the vertices back to pixels.
  s.extents = extents / (ppu > 0 ? ppu : 1.f);
  s.pivot = rectTransform().pivot();
  s.scaleFactor = ppu;
  return s;
}

float Text::preferredWidth() const { return TextLayout::preferredWidth(text_, generationSettings({})); }

float Text::preferredHeight() const {
  float ppu = pixelsPerUnit();
  // The size is multiplied here because generationSettings divides it again, so lines wrap at the
  // rectangle's own width.
  return TextLayout::preferredHeight(text_, generationSettings(rectTransform().size() * ppu));
}

Text::Key Text::currentKey() const {
  const RectTransform& rt = rectTransform();
  // The order must follow the fields of Key, since this is aggregate initialization.
  return {text_,        face().get(),        fontSize_,         color(),   alignment_, richText_,
          lineSpacing_, horizontalOverflow_, verticalOverflow_, rt.size(), rt.pivot(), pixelsPerUnit()};
}

bool Text::refresh() const {
  // Nothing the layout depends on can have moved: its settings are unchanged, the
  // colour (kept in the vertices) is the same, and no size, parent or canvas changed.
  if (hasLayout_ && !settingsChanged_ && checkedRevision_ == Transform::layoutRevision() && color() == key_.color)
    return false;
  settingsChanged_ = false;
  checkedRevision_ = Transform::layoutRevision();
  Key k = currentKey();
  // The revision can move while this text's own inputs stay the same; comparing the keys then
  // saves a new layout.
  if (hasLayout_ && k == key_) return false;
  key_ = k;
  hasLayout_ = true;
  float ppu = pixelsPerUnit();
  layout_ = TextLayout::layout(text_, generationSettings(k.size * ppu));
  notifyPending_ = true;
  return true;
}

const TextLayoutResult& Text::layout() const {
  refresh();
  return layout_;
}

void Text::lateUpdate() {
  refresh();
  if (notifyPending_) {
    // Cleared before the call, so a layout made by a listener sets it again and is reported in the
    // next pass.
    notifyPending_ = false;
    onLayoutChanged.invoke();
  }
}

void Text::populateMesh(std::vector<UiVertex>& quads) const {
  // The quads of the inked characters, in local units (what a hit test or an outline needs).
  const TextLayoutResult& l = layout();
  float inv = 1.f / (key_.scale > 0 ? key_.scale : 1.f);
  Color base = color();
  // Characters carry their own alpha, so only the ratio is applied: a base of 0.5 drawn at 0.25
  // halves each of them.
  float alphaScale = base.a > 0 ? drawColor().a / base.a : 0.f;
  for (size_t i = 0; i < l.glyphs.size(); ++i) {
    if (l.glyphs[i].blank) continue;
    static const int order[4] = {3, 0, 1, 2};  // bottom-left, top-left, top-right, bottom-right
    for (int o : order) {
      // Blank characters have four vertices too, so i * 4 stays in step with the glyphs.
      UiVertex v = l.vertices[i * 4 + static_cast<size_t>(o)];
      v.position = v.position * inv;
      v.color.a *= alphaScale;
      quads.push_back(v);
    }
  }
}

void Text::draw(DrawList& list, const Canvas::GraphicVisit& visit) const {
  const TextLayoutResult& l = layout();
  if (l.glyphs.empty()) return;
  std::shared_ptr<FontFace> f = face();
  if (!f) return;
  const Transform& t = transform();
  // On-screen pixels of one local unit, so glyphs are rendered at the size they are shown.
  Vector2 a = visit.canvas->worldToScreen(t.transformPoint({0, 0, 0}));
  Vector2 b = visit.canvas->worldToScreen(t.transformPoint({0, 1, 0}));
  // Taking the length over both axes keeps the measure right for rotated text; the floor covers
  // text scaled to almost nothing.
  float k = std::max(0.01f, std::hypot(b.x - a.x, b.y - a.y));
  // Alpha of the whole text (renderer and groups) over the colours of its characters.
  const CanvasRenderer& r = canvasRenderer();
  Color base = color();
  Color drawn = drawColor();
  float alphaScale = base.a > 0 ? drawn.a / base.a : 0.f;
  Color tint = r.color();
  GlyphAtlas& atlas = GlyphAtlas::shared();
  std::vector<std::vector<UiVertex>> perPage;
  for (const LaidGlyph& g : l.glyphs) {
    if (g.blank) continue;
    int px = std::clamp(static_cast<int>(std::lround(g.size * k)), 1, 512);
    const GlyphAtlas::Entry& e = atlas.glyph(*f, g.codepoint, px);
    if (e.page < 0) continue;
    // Quads are collected by atlas page, so that each page in use is emitted once with its own
    // texture.
    if (perPage.size() <= static_cast<size_t>(e.page)) perPage.resize(static_cast<size_t>(e.page) + 1);
    // With size 14 and k 1.5 the glyph is rendered at 21 pixels, and 14 / 21 shrinks it back to
    // local units.
    float scale = static_cast<float>(g.size) / static_cast<float>(px);  // rendered pixels to local units
    float x0 = g.origin.x + e.left * scale, x1 = x0 + e.width * scale;
    float y1 = g.origin.y + e.top * scale, y0 = y1 - e.height * scale;
    Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a * alphaScale};
    auto& q = perPage[static_cast<size_t>(e.page)];
    q.push_back({{x0, y0, 0}, c, {e.u0, e.v1}});
    q.push_back({{x0, y1, 0}, c, {e.u0, e.v0}});
    q.push_back({{x1, y1, 0}, c, {e.u1, e.v0}});
    q.push_back({{x1, y0, 0}, c, {e.u1, e.v1}});
  }
  for (size_t p = 0; p < perPage.size(); ++p)
    if (!perPage[p].empty())
      emit(list, visit, atlas.page(static_cast<int>(p)), atlas.revision(static_cast<int>(p)), perPage[p]);
}

}  // namespace engine
