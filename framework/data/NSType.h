#pragma once
// Declared types of record members and their conversions. A member's type is
// described once per C++ type (NSTypeOf<T>()); conversion from a value keeps a
// value of the member's own type as it is and otherwise starts from the
// value's text form.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/NSConvert.h"
#include "framework/data/NSEnum.h"
#include "framework/data/NSValue.h"

class NSClassInfo;

enum class NSTypeKind { Bool, Int, Long, Float, Double, String, Enum, Color, Vector3, DateTime, Record, Array, Json };

struct NSType {
  NSTypeKind kind;
  std::type_index id;
  std::string name;
  const NSEnumInfo* enumInfo = nullptr;           // Enum
  const NSClassInfo& (*recordClass)() = nullptr;  // Record: the declared class
  const NSType& (*element)() = nullptr;           // Array: the element type

  // The name used in messages: "int", "string", an enumeration's or record class's name, "List<int>".
  std::string typeName() const;
  bool operator==(const NSType& o) const { return id == o.id; }
};

// The name of the kind of value a value holds, for failure messages.
std::string NSValueTypeName(const NSValue& v);
[[noreturn]] void NSThrowTypeMismatch(const NSValue& v, const std::string& target);

template <class T>
struct NSTypeTraits;  // specialised below; a member of another type does not compile

template <class T>
const NSType& NSTypeOf() {
  return NSTypeTraits<T>::type();
}

namespace nsdetail {
template <class T, NSTypeKind K>
const NSType& simpleType(const char* name) {
  static const NSType t{K, std::type_index(typeid(T)), name};
  return t;
}
}  // namespace nsdetail

// Scalars whose text conversion is a single function.
#define NS_SCALAR_TRAITS(T, KIND, NAME, FROM_TEXT)                                                                   \
  template <>                                                                                                        \
  struct NSTypeTraits<T> {                                                                                           \
    static const NSType& type() { return nsdetail::simpleType<T, NSTypeKind::KIND>(NAME); }                          \
    static T fromText(std::string_view s) { return FROM_TEXT(s); }                                                   \
    static T fromValue(const NSValue& v) {                                                                           \
      if (v.is<T>()) return v.as<T>();                                                                               \
      if (v.isText()) return fromText(v.as<std::string>());                                                          \
      if (v.is<std::monostate>() || v.is<std::shared_ptr<NSObj>>() || v.is<std::shared_ptr<const NSValue::Array>>()) \
        NSThrowTypeMismatch(v, NAME);                                                                                \
      return fromText(v.text());                                                                                     \
    }                                                                                                                \
    static NSValue toValue(const T& x) { return NSValue(x); }                                                        \
  };

NS_SCALAR_TRAITS(bool, Bool, "bool", NSConvert::toBool)
NS_SCALAR_TRAITS(int32_t, Int, "int", NSConvert::toInt)
NS_SCALAR_TRAITS(int64_t, Long, "long", NSConvert::toLong)
NS_SCALAR_TRAITS(float, Float, "float", NSConvert::toFloat)
NS_SCALAR_TRAITS(double, Double, "double", NSConvert::toDouble)
NS_SCALAR_TRAITS(engine::Color, Color, "Color", NSConvert::toColor)
NS_SCALAR_TRAITS(engine::Vector3, Vector3, "Vector3", NSConvert::toVector3)
NS_SCALAR_TRAITS(NSDateTime, DateTime, "DateTime", NSConvert::toDateTime)
#undef NS_SCALAR_TRAITS

template <>
struct NSTypeTraits<std::string> {
  static const NSType& type() { return nsdetail::simpleType<std::string, NSTypeKind::String>("string"); }
  static std::string fromText(std::string_view s) { return std::string(s); }
  // A text member takes texts only: other values arrive here as their text form from the
  // callers that convert (table cells, replies), and a record or list is a type error.
  static std::string fromValue(const NSValue& v) {
    if (v.isText()) return v.as<std::string>();
    if (v.is<std::monostate>()) return std::string();
    NSThrowTypeMismatch(v, "string");
  }
  static NSValue toValue(const std::string& x) { return NSValue(x); }
};

template <NSDescribedEnum E>
struct NSTypeTraits<E> {
  static const NSType& type() {
    static const NSType t{NSTypeKind::Enum, std::type_index(typeid(E)), NSEnumOf<E>().name(), &NSEnumOf<E>()};
    return t;
  }
  static E fromText(std::string_view s) { return static_cast<E>(NSEnumOf<E>().parse(s)); }
  static E fromValue(const NSValue& v) {
    if (v.is<NSEnumValue>()) {
      const auto& ev = v.as<NSEnumValue>();
      if (ev.info == &NSEnumOf<E>()) return static_cast<E>(ev.value);
    }
    if (v.is<int32_t>()) return static_cast<E>(v.as<int32_t>());
    if (v.is<std::monostate>() || v.is<std::shared_ptr<NSObj>>() || v.is<std::shared_ptr<const NSValue::Array>>())
      NSThrowTypeMismatch(v, NSEnumOf<E>().name());
    return fromText(v.isText() ? v.as<std::string>() : v.text());
  }
  static NSValue toValue(const E& x) { return NSValue(NSEnumValue{static_cast<int>(x), &NSEnumOf<E>()}); }
};

template <>
struct NSTypeTraits<nlohmann::json> {
  static const NSType& type() { return nsdetail::simpleType<nlohmann::json, NSTypeKind::Json>("json"); }
  static nlohmann::json fromText(std::string_view s) { return nlohmann::json(std::string(s)); }
  static nlohmann::json fromValue(const NSValue& v);
  static NSValue toValue(const nlohmann::json& x) { return NSValue::json(x); }
};

// A reference to another record (a nested reply record, or a table entity by id).
template <class R>
requires std::is_base_of_v<NSObj, R>
struct NSTypeTraits<std::shared_ptr<R>> {
  static const NSClassInfo& recordClass() { return R::staticClassInfo(); }
  static const NSType& type() {
    static const NSType t{NSTypeKind::Record, std::type_index(typeid(std::shared_ptr<R>)), "", nullptr, &recordClass};
    return t;
  }
  static std::shared_ptr<R> fromText(std::string_view) { NSThrowTypeMismatch(NSValue(std::string()), name()); }
  static std::shared_ptr<R> fromValue(const NSValue& v) {
    if (v.is<std::monostate>()) return nullptr;
    if (v.is<std::shared_ptr<NSObj>>()) {
      const auto& p = v.as<std::shared_ptr<NSObj>>();
      if (!p) return nullptr;
      if (auto r = std::dynamic_pointer_cast<R>(p)) return r;
    }
    NSThrowTypeMismatch(v, name());
  }
  static NSValue toValue(const std::shared_ptr<R>& x) { return NSValue(x); }
  static std::string name();
};

template <class E>
struct NSTypeTraits<std::vector<E>> {
  static const NSType& elementType() { return NSTypeOf<E>(); }
  static const NSType& type() {
    static const NSType t{NSTypeKind::Array, std::type_index(typeid(std::vector<E>)), "List", nullptr, nullptr,
                          &elementType};
    return t;
  }
  static std::vector<E> fromText(std::string_view) { NSThrowTypeMismatch(NSValue(std::string()), "List"); }
  static std::vector<E> fromValue(const NSValue& v) {
    if (v.is<std::monostate>()) return {};
    const NSValue::Array* a = v.array();
    if (!a) NSThrowTypeMismatch(v, "List");
    std::vector<E> out;
    out.reserve(a->size());
    for (const NSValue& e : *a) out.push_back(NSTypeTraits<E>::fromValue(e));
    return out;
  }
  static NSValue toValue(const std::vector<E>& x) {
    NSValue::Array a;
    a.reserve(x.size());
    for (const E& e : x) a.push_back(NSTypeTraits<E>::toValue(e));
    return NSValue(std::move(a));
  }
};
