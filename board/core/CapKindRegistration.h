#pragma once
// How both boards make their cap kinds known: each class by its own name and
// its template under the same name, built by `Builder::buildTemplate`; and the
// test that a class name has both.
#include <string>

#include "board/core/CapParts.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"

#define BOARDCORE_REGISTER_CAP_CLASS(Builder, Class)     \
  ENGINE_REGISTER_COMPONENT(Class);                      \
  static ::engine::TemplateRegistration Class##Template( \
      ::boardcore::capTemplatePath(#Class),              \
      [](::engine::Transform* parent) { return Builder::buildTemplate(#Class, parent); })

namespace boardcore {

inline bool hasCapClassNamed(const std::string& className) {
  return engine::TypeRegistry::shared().has(className) && engine::Templates::shared().has(capTemplatePath(className));
}

}  // namespace boardcore
