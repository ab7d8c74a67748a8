#pragma once
// A member value read from or written to a record by name. It keeps the
// member's own type (so copies between records lose nothing) and has a text
// form, which is what conversions start from when the types differ.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "framework/data/NSDateTime.h"

class NSObj;
class NSEnumInfo;

struct NSEnumValue {
  int value = 0;
  const NSEnumInfo* info = nullptr;
  bool operator==(const NSEnumValue&) const = default;
};

class NSValue {
 public:
  using Array = std::vector<NSValue>;
  using Storage =
      std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, engine::Color, engine::Vector3,
                   NSDateTime, NSEnumValue, std::shared_ptr<NSObj>, std::shared_ptr<const Array>, nlohmann::json>;

  NSValue() = default;
  NSValue(bool v) : v_(v) {}
  NSValue(int32_t v) : v_(v) {}
  NSValue(int64_t v) : v_(v) {}
  NSValue(float v) : v_(v) {}
  NSValue(double v) : v_(v) {}
  NSValue(std::string v) : v_(std::move(v)) {}
  NSValue(std::string_view v) : v_(std::string(v)) {}
  NSValue(const char* v) : v_(std::string(v ? v : "")) {}
  NSValue(engine::Color v) : v_(v) {}
  NSValue(engine::Vector3 v) : v_(v) {}
  NSValue(NSDateTime v) : v_(v) {}
  NSValue(NSEnumValue v) : v_(v) {}
  template <class R>
  requires std::is_base_of_v<NSObj, R> NSValue(std::shared_ptr<R> v)
      : v_(std::static_pointer_cast<NSObj>(std::move(v))) {}
  NSValue(Array v) : v_(std::make_shared<const Array>(std::move(v))) {}
  static NSValue json(nlohmann::json j) {
    NSValue v;
    v.v_ = std::move(j);
    return v;
  }

  const Storage& storage() const { return v_; }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v_);
  }
  template <class T>
  const T& as() const {
    return std::get<T>(v_);
  }
  // Nothing, or a record reference that is null.
  bool empty() const;
  bool isText() const { return is<std::string>(); }
  const Array* array() const;

  // The value's text form: a text as it is, numbers in the shortest form that reads back
  // exactly ("1.5"), booleans "True"/"False", enumeration values by name, colours "r,g,b,a",
  // vectors "x,y,z", dates "yyyy-MM-dd HH:mm:ss", nothing as "".
  std::string text() const;

 private:
  Storage v_;
};
