/*
 * Places images over placeholder characters in a text widget. start() creates a holder object for
 * the images, subscribes to layout changes and starts enumReset(), which parses the text, writes
 * back the version with placeholders, waits for the layout and then creates and sizes the images.
 * Later layout changes run reset(), which only repositions them. Both paths find their spot
 * through placeholderCentre().
 */
#include "framework/ui/NSRichText.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(NSRichText);
ENGINE_REGISTER_COMPONENT(NSRichTextSprite);

void NSRichText::start() {
  engine::SceneObject* holder = engine::SceneObject::create("_imgs_", &transform());
  holder->useTransform<engine::RectTransform>();
  imgParent_ = holder;
  text_ = object().getComponent<engine::Text>();
  if (text_) {
    engine::Handle<NSRichText> self(this);
    layoutListener_ = text_->onLayoutChanged.addListener([self] {
      if (self) self->reset();
    });
  }
  initImageItems();
}

void NSRichText::onDestroy() {
  if (text_ && layoutListener_) text_->onLayoutChanged.removeListener(layoutListener_);
}

void NSRichText::initImageItems() { startTask(enumReset()); }

// Cuts the text after positionIndex characters and counts what is visible in that prefix. In a
// text of a 3-character bold tag followed by "ab", position 4 is the "b"; the prefix shows only
// "a", so the result is 1.
int NSRichText::laidOutIndex(int positionIndex) const {
  // The item counts every character of the widget's text, the text widget's own tags
  // (colour, size, bold) included; the layout has quads for the shown characters only.
  const std::string& s = text_->text();
  size_t bytes = 0;
  for (int n = 0; n < positionIndex && bytes < s.size(); ++n) {
    // Steps over one whole UTF-8 character: the lead byte here, then its continuation bytes, so
    // the cut does not split a character.
    ++bytes;
    while (bytes < s.size() && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) ++bytes;
  }
  return static_cast<int>(
      engine::TextLayout::visibleText(std::string_view(s).substr(0, bytes), text_->supportRichText()).size());
}

bool NSRichText::placeholderCentre(int positionIndex, engine::Vector3& centre) const {
  if (!text_ || positionIndex < 0) return false;
  const int i = laidOutIndex(positionIndex);
  const auto& v = text_->vertices();
  // Each character has four vertices, and the first and third are opposite corners: character 3
  // uses vertices 12 and 14, whose midpoint is the centre.
  size_t far = 4 * static_cast<size_t>(i) + 2;
  if (far >= v.size()) return false;
  engine::Vector3 a = v[4 * static_cast<size_t>(i)].position, b = v[far].position;
  // The vertices are in pixels; the factor turns them into the widget's local units.
  centre = engine::Vector3{(a.x + b.x) / 2.f, (a.y + b.y) / 2.f, (a.z + b.z) / 2.f} * unitsPerPixel_;
  return true;
}

engine::Task NSRichText::enumReset() {
  if (!text_) co_return;
  auto paragraph = NSRichTextParagraph::create(text_->text());
  // Null means there was no tag or the parse failed; the text then stays as it was.
  if (!paragraph) co_return;
  text_->setText(paragraph->text);
  // The vertices must belong to the text with placeholders, so the images wait until the end of
  // the frame.
  co_await engine::endOfFrame();
  // The widget may have been destroyed during the wait.
  if (!text_) co_return;
  float ppu = text_->pixelsPerUnit();
  unitsPerPixel_ = 1.f / (ppu > 0.f ? ppu : 1.f);
  // The placeholder's width in local units (the layout measures in them).
  float w = engine::TextLayout::preferredWidth(NSRichTextParagraph::ReplaceChar, text_->generationSettings({}));
  for (const NSRichTextItem& item : paragraph->sprites) {
    engine::Image* img = createImg(item);
    engine::Vector3 centre;
    // An image whose placeholder was not laid out is kept, and a later reset() can still position
    // it.
    if (!img || !placeholderCentre(item.positionIndex, centre)) continue;
    // A placeholder 20 wide with a size of 32 gives a square of 32; a size of 10 gives 20.
    float side = std::max(w, static_cast<float>(item.size));
    img->rectTransform().setSizeDelta({side, side});
    img->transform().setPosition(transform().transformPoint(centre));
  }
}

engine::Image* NSRichText::createImg(const NSRichTextItem& item) {
  if (!imgParent_) return nullptr;
  NSUICanvas* ui = NSAppServices::current().ui();
  std::shared_ptr<engine::Sprite> sprite = ui ? ui->createSprite(item.path) : nullptr;
  engine::SceneObject* o = engine::SceneObject::create(item.path, &imgParent_->transform());
  o->useTransform<engine::RectTransform>();
  auto* img = o->addComponent<engine::Image>();
  img->setSprite(sprite);
  // The image must not catch pointer events meant for the text or what lies under it.
  img->setRaycastTarget(false);
  // The stored item carries the positionIndex that reset() needs to find the placeholder again.
  o->addComponent<NSRichTextSprite>()->item = item;
  return img;
}

void NSRichText::reset() {
  if (!imgParent_ || !text_) return;
  for (auto* s : imgParent_->getComponentsInChildren<NSRichTextSprite>(false)) {
    engine::Vector3 centre;
    if (placeholderCentre(s->item.positionIndex, centre))
      s->transform().setPosition(transform().transformPoint(centre));
  }
}
