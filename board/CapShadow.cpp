/*
 * Instantiates the shared shadow body for this board's pieces and registers the component and its
 * template.
 */
#include "board/CapShadow.h"

#include "board/Cap.h"
#include "board/core/CapShadowBodyMethods.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"

// The header declares this instantiation extern, so linking relies on this definition.
template class boardcore::CapShadowBody<CapShadow, Cap>;

ENGINE_REGISTER_COMPONENT(CapShadow);

namespace {
engine::TemplateRegistration shadowTemplate(Cap::templatePath("CapShadow"), &CapShadow::buildTemplate);
}

engine::SceneObject* CapShadow::buildTemplate(engine::Transform* parent) {
  return buildShadowTemplate("CapShadow", parent);
}
