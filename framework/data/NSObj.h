#pragma once
// Root of the framework's data objects: records whose public fields and
// properties (as their class describes them, NSClassInfo.h) are listed, read,
// written and copied by name, with text-to-value conversion.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/data/NSClassInfo.h"
#include "framework/data/NSDateTime.h"
#include "framework/data/NSValue.h"

class NSObj {
 public:
  // The marker of an absent number among reply totals.
  static constexpr int default_value = -99;
  // The value of an unset date: 2010-01-01 01:01:01.
  static NSDateTime default_time();

  NSObj() = default;
  NSObj(const NSObj&) = default;
  NSObj& operator=(const NSObj&) = default;
  virtual ~NSObj() = default;

  static const NSClassInfo& staticClassInfo();
  virtual const NSClassInfo& classInfo() const { return staticClassInfo(); }
  const std::string& typeName() const { return classInfo().name(); }

  // "[Type]::" then " name:value" for each field and then each property (secrets left out).
  virtual std::string ToString() const;
  std::vector<std::string> getFieldNames() const;
  std::vector<std::string> getPropertyNames() const;
  // Members marked as table columns. Members are described with their markers, so
  // `inherit` (whether inherited markers count) changes nothing and is kept for callers.
  std::vector<std::string> getSerializMemberNames(bool inherit = true) const;
  // Fields, then properties, whose declared type is exactly `type` and that carry `marker`.
  std::vector<std::string> getSerializMemberNames(uint32_t marker, const NSType& type, bool inherit = true) const;
  template <class MemberType>
  std::vector<std::string> getSerializMemberNames(uint32_t marker, bool inherit = true) const {
    return getSerializMemberNames(marker, NSTypeOf<MemberType>(), inherit);
  }

  bool existMember(std::string_view name) const;
  // The property of that name, else the field. Throws std::invalid_argument
  // "Field or property:{name}, not found" when there is neither.
  virtual NSValue getValue(std::string_view name) const;
  // The member read as its own type; throws std::bad_cast-like std::invalid_argument when the
  // member is not a T.
  template <class T>
  T getValue(std::string_view name) const;
  template <class T>
  bool isType(std::string_view name) const {
    return memberOrThrow(name).type().id == std::type_index(typeid(T));
  }

  // Writes the property of that name, else the field; throws when there is neither. A value that
  // does not convert is logged and leaves the member as it was.
  virtual void setValue(std::string_view name, const NSValue& value);
  // Writes one member of this record's class; conversion failures are logged, never raised.
  virtual void setValue(const NSMember& member, const NSValue& value);
  // Writes one member from a text (a table cell); conversion failures are logged, never raised.
  void setValueFromText(const NSMember& member, std::string_view text);

  // A new T with every field and then every property copied by name. Values keep their types
  // (booleans, colours, vectors, dates and references are copied as they are).
  template <class T>
  std::shared_ptr<T> clone() const {
    auto copy = std::make_shared<T>();
    copyMembersTo(*copy, true);
    return copy;
  }
  template <class T>
  std::shared_ptr<T> cloneField() const {
    auto copy = std::make_shared<T>();
    copyMembersTo(*copy, false);
    return copy;
  }

  // A vector from "x,y,z", a colour from "r,g,b,a"; nothing for other types or unreadable text.
  static NSValue getRealValue(const NSType& type, std::string_view text);

  // The log line of a failed conversion; leaves a secret's value out.
  void logSetValueError(const NSMember& member, std::string_view valueText, const std::exception& e) const;

 protected:
  const NSMember& memberOrThrow(std::string_view name) const;

 private:
  void copyMembersTo(NSObj& target, bool withProperties) const;
};

template <class T>
T NSObj::getValue(std::string_view name) const {
  const NSMember& m = memberOrThrow(name);
  if (auto* typed = dynamic_cast<const NSTypedMember<T>*>(&m)) return typed->getTyped(*this);
  throw std::invalid_argument("NSObj::getValue: member " + std::string(name) + " of " + typeName() + " is a " +
                              m.type().typeName() + ", not the type asked for");
}
