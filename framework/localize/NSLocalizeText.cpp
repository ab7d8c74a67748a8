/*
 * Each component's start hands a lookup function to localise, which uses the widget's present text
 * as the key and writes the answer back. Two of them then set a font, and the other two change the
 * layout in English only. Without a text widget they do nothing more.
 */
#include "framework/localize/NSLocalizeText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSAppServices.h"

ENGINE_REGISTER_COMPONENT(NSLocalizeForText);
ENGINE_REGISTER_COMPONENT(NSLocalizeForHelpText);
ENGINE_REGISTER_COMPONENT(NSLocalizeRotation);
ENGINE_REGISTER_COMPONENT(NSLocalizeRotationAndFontSize);

namespace {
// Takes the widget, localises its text and answers it (null when the object has no text).
engine::Text* localise(engine::Component& self, engine::Handle<engine::Text>& slot,
                       std::string (*lookup)(std::string_view)) {
  slot = self.object().getComponent<engine::Text>();
  engine::Text* text = slot.get();
  // The key is overwritten by its translation, so running this twice would look up the translated
  // text.
  if (text) text->setText(lookup(text->text()));
  return text;
}

void turnForEnglish(engine::Text& text) {
  if (!NSLocalize::isEnglish()) return;
  text.transform().setLocalEulerAngles({0.f, 0.f, -90.f});
  // On a transform that is not a RectTransform the cast gives null, and only the rotation applies.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&text.transform())) rect->setSizeDelta({100.f, 60.f});
}
}  // namespace

void NSLocalizeForText::start() {
  if (auto* text = localise(*this, text_, &NSLocalize::localizeForUI))
    text->setFont(NSAppServices::current().defaultFont());
}

void NSLocalizeForHelpText::start() {
  if (auto* text = localise(*this, text_, &NSLocalize::localizeForHelp))
    text->setFont(NSAppServices::current().defaultFont());
}

void NSLocalizeRotation::start() {
  if (auto* text = localise(*this, text_, &NSLocalize::localizeForUI)) turnForEnglish(*text);
}

void NSLocalizeRotationAndFontSize::start() {
  auto* text = localise(*this, text_, &NSLocalize::localizeForUI);
  if (!text) return;
  turnForEnglish(*text);
  // turnForEnglish does not report the language it found, so the size needs its own test.
  if (NSLocalize::isEnglish()) text->setFontSize(16);
}
