#pragma once
// Creates components by type name: boards and caps are opened by names that
// come from data. Types register themselves from their source file with
// ENGINE_REGISTER_COMPONENT(Type) or under a name of their choice.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static TypeRegistry& shared();

  void add(std::string name, std::type_index type, Factory factory);
  template <typename T>
  void add(std::string name) {
    add(std::move(name), typeid(T), [] {
      auto c = std::unique_ptr<Component>(new T());
      ComponentHooks::mark<T>(*c);
      return c;
    });
  }
  // Null when no type has that name.
  std::unique_ptr<Component> create(std::string_view name) const;
  bool has(std::string_view name) const;
  // Empty when the type was not registered.
  std::string nameOf(std::type_index type) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::type_index, std::string> names_;
};

template <typename T>
struct TypeRegistration {
  explicit TypeRegistration(const char* name) { TypeRegistry::shared().add<T>(name); }
};

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT_CONCAT2(a, b) a##b
#define ENGINE_REGISTER_COMPONENT_CONCAT(a, b) ENGINE_REGISTER_COMPONENT_CONCAT2(a, b)
// Registers a component type under its own (unqualified) name.
#define ENGINE_REGISTER_COMPONENT(Type) \
  static ::engine::TypeRegistration<Type> ENGINE_REGISTER_COMPONENT_CONCAT(typeRegistration_, __LINE__)(#Type)
#define ENGINE_REGISTER_COMPONENT_AS(Type, Name) \
  static ::engine::TypeRegistration<Type> ENGINE_REGISTER_COMPONENT_CONCAT(typeRegistration_, __LINE__)(Name)
