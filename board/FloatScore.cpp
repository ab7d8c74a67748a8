/*
 * Builds the label's template in code, registers it under a path made from kTemplateName, and gets
 * labels back by that same path. Both sides must use the same name, or create() finds no label.
 */
#include "board/FloatScore.h"

#include "board/Cap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(FloatScore);

namespace {
engine::SceneObject* buildLabel(engine::Transform* parent) {
  auto* obj = engine::SceneObject::create(FloatScore::kTemplateName, parent);
  auto* label = obj->addComponent<FloatScore>();
  auto* text = obj->addComponent<engine::Text>();
  text->rectTransform().setSizeDelta({220.f, 50.f});
  text->setFontSize(34);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setColor({1.f, 0.95f, 0.4f, 1.f});
  text->setRaycastTarget(false);
  // LoadData reaches the text only through this handle.
  label->floatTxt_ = text;
  return obj;
}

engine::TemplateRegistration labelTemplate(Cap::templatePath(FloatScore::kTemplateName), &buildLabel);
}  // namespace

// With no live text behind the handle, the call does nothing.
void FloatScore::LoadData(const std::string& text) {
  if (engine::Text* t = floatTxt_.get()) t->setText(text);
}

// Null when nothing was instantiated, so callers must check.
FloatScore* FloatScore::create(engine::Transform* parent) {
  engine::SceneObject* obj = engine::Templates::shared().instantiate(Cap::templatePath(kTemplateName), parent);
  return obj ? obj->getComponent<FloatScore>() : nullptr;
}
