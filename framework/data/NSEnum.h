#pragma once
// Enumerations that records can read and write by name or number.
//
//   NS_ENUM(ActivityState, Close = 0, Open = 1)
//
// declares `enum class ActivityState : int` and its description. NS_ENUM_INFO
// describes an enumeration declared elsewhere with the same enumerator list.
// Explicit values must be integer literals.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class NSEnumInfo {
 public:
  struct Entry {
    std::string name;
    int value;
  };

  // `enumerators` is the enumerator list as written in the declaration.
  NSEnumInfo(std::string name, std::string_view enumerators);

  const std::string& name() const { return name_; }
  const std::vector<Entry>& entries() const { return entries_; }
  // Exact, case-sensitive name.
  std::optional<int> valueOf(std::string_view name) const;
  // First name with that value, or empty when the value has no name.
  const std::string* nameOf(int value) const;
  bool defines(int value) const { return nameOf(value) != nullptr; }
  // A name, or a decimal number (any int, as a flag mix may be); throws std::invalid_argument otherwise.
  int parse(std::string_view text) const;
  // The name, or the number when the value has no name.
  std::string text(int value) const;

 private:
  std::string name_;
  std::vector<Entry> entries_;
};

// Found by argument-dependent lookup: `nsEnumInfo(static_cast<E*>(nullptr))`.
template <class E>
concept NSDescribedEnum = std::is_enum_v<E> && requires {
  { nsEnumInfo(static_cast<E*>(nullptr)) } -> std::same_as<const NSEnumInfo&>;
};

template <NSDescribedEnum E>
const NSEnumInfo& NSEnumOf() {
  return nsEnumInfo(static_cast<E*>(nullptr));
}

template <NSDescribedEnum E>
std::string NSEnumName(E value) {
  return NSEnumOf<E>().text(static_cast<int>(value));
}

template <NSDescribedEnum E>
E NSEnumParse(std::string_view text) {
  return static_cast<E>(NSEnumOf<E>().parse(text));
}

#define NS_ENUM_INFO(Enum, ...)                          \
  inline const ::NSEnumInfo& nsEnumInfo(Enum*) {         \
    static const ::NSEnumInfo info(#Enum, #__VA_ARGS__); \
    return info;                                         \
  }

#define NS_ENUM(Enum, ...)               \
  enum class Enum : int { __VA_ARGS__ }; \
  NS_ENUM_INFO(Enum, __VA_ARGS__)
