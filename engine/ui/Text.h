#pragma once
// A UI graphic showing text laid out in its rectangle (see TextLayout). The
// layout is made again when the text, its settings or the rectangle's size
// change, at the latest in the late per-frame pass, which then calls the
// layout-changed listeners. Vertices are in pixels: local units times
// pixelsPerUnit (the canvas's scale factor).
#include <memory>
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct Font;
class FontFace;

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t);
  // A font resource; null: the default font.
  const std::shared_ptr<Font>& font() const { return font_; }
  void setFont(std::shared_ptr<Font> font);
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { change(fontSize_, size); }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { change(alignment_, a); }
  bool supportRichText() const { return richText_; }
  void setSupportRichText(bool r) { change(richText_, r); }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s) { change(lineSpacing_, s); }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void setHorizontalOverflow(HorizontalWrapMode m) { change(horizontalOverflow_, m); }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void setVerticalOverflow(VerticalWrapMode m) { change(verticalOverflow_, m); }

  float pixelsPerUnit() const;
  // The settings this text lays out with, for a box of the given size (pixels).
  TextSettings generationSettings(Vector2 extents) const;
  float preferredWidth() const;
  float preferredHeight() const;

  // The current layout (made now if out of date).
  const TextLayoutResult& layout() const;
  const std::vector<UiVertex>& vertices() const { return layout().vertices; }
  int characterCountVisible() const { return static_cast<int>(layout().glyphs.size()); }

  // Called after each new layout.
  Event<> onLayoutChanged;

  void populateMesh(std::vector<UiVertex>& quads) const override;
  void draw(DrawList& list, const Canvas::GraphicVisit& visit) const override;

 protected:
  void lateUpdate() override;

 private:
  struct Key {
    std::string text;
    const FontFace* face = nullptr;
    int fontSize = 0;
    Color color;
    TextAnchor alignment{};
    bool richText = true;
    float lineSpacing = 1.f;
    HorizontalWrapMode h{};
    VerticalWrapMode v{};
    Vector2 size, pivot;
    float scale = 1.f;
    bool operator==(const Key&) const = default;
  };
  Key currentKey() const;
  // Sets a setting, marking the layout out of date when the value is new.
  template <typename V>
  void change(V& field, V value) {
    if (field == value) return;
    field = value;
    settingsChanged_ = true;
    ChangeMark::bump();
  }
  std::shared_ptr<FontFace> face() const;
  bool refresh() const;  // true when a new layout was made

  std::string text_;
  std::shared_ptr<Font> font_;
  mutable std::shared_ptr<FontFace> face_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  float lineSpacing_ = 1.f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  mutable Key key_;
  mutable bool hasLayout_ = false;
  // The layout is checked against its key only when a setting changed or the
  // layout revision (sizes, parents, canvases) moved since the last check.
  mutable bool settingsChanged_ = true;
  mutable uint64_t checkedRevision_ = 0;
  mutable bool notifyPending_ = false;
  mutable TextLayoutResult layout_;
};

}  // namespace engine
