/*
 * Creates scene objects with rect transforms and puts images, texts and buttons on them. The rect
 * and fill helpers make the objects; image and text add a component to an object that exists
 * already, and button combines all four. The pointers returned are non-owning views of objects
 * placed in the scene tree.
 */
#include "framework/ui/NSUIBuild.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSAppServices.h"

engine::SceneObject* NSUIBuild::rect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                     engine::Vector2 position) {
  engine::SceneObject* o = engine::SceneObject::create(name, parent);
  // Size and position are set through the rect transform that useTransform returns, so that call
  // has to come first.
  auto& rt = o->useTransform<engine::RectTransform>();
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(position);
  return o;
}

engine::SceneObject* NSUIBuild::fill(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* o = engine::SceneObject::create(name, parent);
  o->useTransform<engine::RectTransform>().stretchToParent();
  return o;
}

engine::Image* NSUIBuild::image(engine::SceneObject* o, const std::string& spritePath, engine::Color color) {
  auto* img = o->addComponent<engine::Image>();
  // With an empty path no sprite is loaded and the colour alone fills the rectangle.
  if (!spritePath.empty()) img->setSprite(engine::Resources::shared().loadSprite(spritePath));
  img->setColor(color);
  return img;
}

engine::Text* NSUIBuild::text(engine::SceneObject* o, const std::string& text, int fontSize, engine::Color color,
                              engine::TextAnchor alignment) {
  auto* t = o->addComponent<engine::Text>();
  t->setFontSize(fontSize);
  t->setColor(color);
  t->setAlignment(alignment);
  // A caption must not catch pointer hits, or it would cover the button or image behind it.
  t->setRaycastTarget(false);
  // A layout's caption is written in Chinese and is its own key in the interface-word table; an
  // English caption is set in the application's default font.
  t->setText(NSLocalize::localizeForUI(text));
  if (NSLocalize::isEnglish())
    if (auto font = NSAppServices::current().defaultFont()) t->setFont(std::move(font));
  return t;
}

engine::Button* NSUIBuild::button(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                  engine::Vector2 position, const std::string& spritePath, const std::string& caption,
                                  int fontSize) {
  engine::SceneObject* o = rect(name, parent, size, position);
  image(o, spritePath);
  auto* b = o->addComponent<engine::Button>();
  // The caption sits on a child that fills the button, so it follows the button's size; an empty
  // caption makes no child at all.
  if (!caption.empty()) text(fill("Text", &o->transform()), caption, fontSize);
  return b;
}
