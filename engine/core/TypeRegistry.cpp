/*
 * Maps names to factories and types to names in one registry, constructed on first use so that
 * registration from static objects works in any order.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"

namespace engine {

TypeRegistry& TypeRegistry::shared() {
  static TypeRegistry r;
  return r;
}

void TypeRegistry::add(std::string name, std::type_index type, Factory factory) {
  // The name is copied here because the next line moves it; a type added twice keeps its latest
  // name.
  names_.insert_or_assign(type, name);
  factories_.insert_or_assign(std::move(name), std::move(factory));
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

bool TypeRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::string TypeRegistry::nameOf(std::type_index type) const {
  auto it = names_.find(type);
  return it == names_.end() ? std::string() : it->second;
}

}  // namespace engine
