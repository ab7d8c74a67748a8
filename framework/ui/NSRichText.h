#pragma once
// Inline sprites in a text widget: at its start the tags of the widget's text
// are replaced by placeholders (NSRichTextParagraph) and, once the text is
// laid out, one image per tag is centred on its placeholder, at least as
// large as the placeholder glyph; the images follow later layout changes
// (resizing, re-wrapping). Text set later is not parsed again.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "framework/ui/NSRichTextParagraph.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Marks an image made for an inline sprite.
class NSRichTextSprite : public engine::Component {
 public:
  NSRichTextItem item;
};

class NSRichText : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::SceneObject> imgParent_;
  float unitsPerPixel() const { return unitsPerPixel_; }

  // Moves the existing images onto their placeholders.
  void reset();
  void initImageItems();
  engine::Task enumReset();
  engine::Image* createImg(const NSRichTextItem& item);

 protected:
  void start() override;
  void onDestroy() override;

 private:
  // The centre of the quad of the character at `positionIndex` of the widget's text, in the
  // widget's local units; false when it was not laid out.
  bool placeholderCentre(int positionIndex, engine::Vector3& centre) const;
  // The index among the laid-out characters of the character at `positionIndex`.
  int laidOutIndex(int positionIndex) const;

  float unitsPerPixel_ = 1.f;
  int layoutListener_ = 0;
};
