/*
 * Builds the slot and letter objects of the bonus word in code and runs their effects. Each
 * builder is registered under a template path made from its class's kTemplateName, and create
 * instantiates that same path, so the two must agree. A letter in flight gets LoadData first and
 * stopAnimation on arrival, while a still letter needs LoadText alone. The methods reach the child
 * objects through handles and pass over a part that is gone.
 */
#include "board/letters/Letter.h"

#include <memory>

#include "board/Cap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSGameManager.h"

ENGINE_REGISTER_COMPONENT(LetterBG);
ENGINE_REGISTER_COMPONENT(Letter);

namespace {
// Shared by the slot's and the letter's blink, so both keep one rhythm: 2 s over 6 blinks is a
// third of a second each.
constexpr int kBlinks = 6;
constexpr float kBlinkSeconds = 2.f;

// The path is relative to the Letter folder of the images. Raycasts are off so that the picture
// takes no taps meant for what lies under it.
engine::Image* picture(engine::SceneObject* parent, const char* name, engine::Vector2 size, const char* path) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto* img = obj->addComponent<engine::Image>();
  img->rectTransform().setSizeDelta(size);
  img->setRaycastTarget(false);
  img->setSprite(engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + "Letter/" + path));
  return img;
}

engine::SceneObject* buildSlot(engine::Transform* parent) {
  auto* root = engine::SceneObject::create(LetterBG::kTemplateName, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({56.f, 56.f});
  auto* slot = root->addComponent<LetterBG>();
  slot->letterbg_ = picture(root, "letterbg", {56.f, 56.f}, "slot");
  return root;
}

engine::SceneObject* buildLetter(engine::Transform* parent) {
  auto* root = engine::SceneObject::create(Letter::kTemplateName, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({56.f, 56.f});
  auto* letter = root->addComponent<Letter>();
  letter->letterbg_ = picture(root, "letterbg", {72.f, 72.f}, "glow");
  engine::Image* fx = picture(root, "letterFX", {84.f, 84.f}, "fx");
  // Both effects start hidden: startBlink turns this one on, stopAnimation the arrival one.
  fx->object().setActive(false);
  letter->letterFX_ = &fx->object();
  engine::Image* arrival = picture(root, "flyEndFX", {64.f, 64.f}, "flyEnd");
  arrival->object().setActive(false);
  letter->flyEndFX_ = &arrival->object();
  auto* textObj = engine::SceneObject::create("letterTxt", &root->transform());
  auto* text = textObj->addComponent<engine::Text>();
  text->rectTransform().setSizeDelta({56.f, 56.f});
  text->setFontSize(38);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setColor({1.f, 1.f, 1.f, 1.f});
  text->setRaycastTarget(false);
  letter->letterTxt_ = text;
  return root;
}

engine::TemplateRegistration slotTemplate(Cap::templatePath(LetterBG::kTemplateName), &buildSlot);
engine::TemplateRegistration letterTemplate(Cap::templatePath(Letter::kTemplateName), &buildLetter);

// Gives null when the template yields no object or the object lacks the component T, so callers of
// create have to test the result.
template <class T>
T* instantiate(const char* name, engine::Transform* parent) {
  engine::SceneObject* obj = engine::Templates::shared().instantiate(Cap::templatePath(name), parent);
  return obj ? obj->getComponent<T>() : nullptr;
}
}  // namespace

// Picks one, two or three bytes by the size of the value; a 16-bit value never reaches the
// four-byte form.
std::string letterText(char16_t c) {
  std::string out;
  const unsigned v = c;
  if (v < 0x80) {
    out += static_cast<char>(v);
  } else if (v < 0x800) {
    // For 0xE9 the top bits give 0xC0 | 3 = 0xC3 and the low six bits give 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (v >> 6));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else {
    // For 0x4E2D the three groups are 0x4, 0x38 and 0x2D, which gives the bytes E4 B8 AD.
    out += static_cast<char>(0xE0 | (v >> 12));
    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  }
  return out;
}

LetterBG* LetterBG::create(engine::Transform* parent) { return instantiate<LetterBG>(kTemplateName, parent); }
Letter* Letter::create(engine::Transform* parent) { return instantiate<Letter>(kTemplateName, parent); }

void LetterBG::startBlink() {
  if (engine::Image* img = letterbg_.get())
    TransformExtend::runAction(&img->transform(), std::make_shared<NSBlink>(kBlinks, kBlinkSeconds));
}

void Letter::LoadData(const std::string& text) {
  if (engine::Text* t = letterTxt_.get()) t->setText(text);
  engine::Image* glow = letterbg_.get();
  if (!glow) return;
  glow->object().setActive(true);
  auto pulse = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSFadeTo>(0.8f, 0.2f),
                                                                               std::make_shared<NSFadeTo>(0.1f, 0.2f)});
  // This action has no end of its own; it runs until stopAnimation stops it.
  TransformExtend::runAction(&glow->transform(), std::make_shared<NSRepeatForever>(pulse));
}

void Letter::LoadText(const std::string& text) {
  if (engine::Text* t = letterTxt_.get()) t->setText(text);
  if (engine::Image* glow = letterbg_.get()) glow->object().setActive(false);
}

void Letter::stopAnimation() {
  if (engine::Image* glow = letterbg_.get()) {
    // The endless pulse is stopped before the glow is hidden, so no action is left running on it.
    TransformExtend::stopAllAction(&glow->transform());
    glow->object().setActive(false);
  }
  if (engine::SceneObject* fx = flyEndFX_.get()) fx->setActive(true);
}

void Letter::startBlink() {
  engine::SceneObject* fx = letterFX_.get();
  if (fx) fx->setActive(true);
  engine::Text* t = letterTxt_.get();
  if (!t) return;
  // The callback runs after the blink, when the effect may already be destroyed, so it holds a
  // handle and tests it instead of keeping the raw pointer.
  engine::Handle<engine::SceneObject> effect(fx);
  TransformExtend::runActions(
      &t->transform(), {std::make_shared<NSBlink>(kBlinks, kBlinkSeconds), std::make_shared<NSCallFunc>([effect] {
                          if (engine::SceneObject* o = effect.get()) o->setActive(false);
                        })});
}
