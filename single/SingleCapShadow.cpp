/*
 * Holds the one instantiation of the shared shadow body that the header declares extern, and
 * registers the shadow component and its template, whose building is left to that body.
 */
#include "single/SingleCapShadow.h"

#include "board/core/CapShadowBodyMethods.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "single/SingleCap.h"

template class boardcore::CapShadowBody<SingleCapShadow, SingleCap>;

ENGINE_REGISTER_COMPONENT(SingleCapShadow);

namespace {
engine::TemplateRegistration shadowTemplate(SingleCap::templatePath("SingleCapShadow"),
                                            &SingleCapShadow::buildTemplate);
}

engine::SceneObject* SingleCapShadow::buildTemplate(engine::Transform* parent) {
  return buildShadowTemplate("SingleCapShadow", parent);
}
