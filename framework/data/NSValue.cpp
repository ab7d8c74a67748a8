/*
 * Answers what kind of value an NSValue holds and turns it into text. The checks look only at the
 * variant's active type, and text() dispatches on that type and calls itself for array elements.
 */
#include "framework/data/NSValue.h"

#include "framework/data/NSConvert.h"
#include "framework/data/NSEnum.h"
#include "framework/data/NSObj.h"

// An empty string, an empty array or a JSON null still counts as a value here.
bool NSValue::empty() const {
  if (is<std::monostate>()) return true;
  if (is<std::shared_ptr<NSObj>>()) return as<std::shared_ptr<NSObj>>() == nullptr;
  return false;
}

// The pointer is borrowed: it stays valid only while this value or a copy sharing the array holds
// it.
const NSValue::Array* NSValue::array() const {
  if (!is<std::shared_ptr<const Array>>()) return nullptr;
  return as<std::shared_ptr<const Array>>().get();
}

std::string NSValue::text() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return NSConvert::text(f); }
    std::string operator()(double d) const { return NSConvert::text(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const engine::Color& c) const {
      return NSConvert::text(c.r) + "," + NSConvert::text(c.g) + "," + NSConvert::text(c.b) + "," +
             NSConvert::text(c.a);
    }
    std::string operator()(const engine::Vector3& v) const {
      return NSConvert::text(v.x) + "," + NSConvert::text(v.y) + "," + NSConvert::text(v.z);
    }
    std::string operator()(const NSDateTime& d) const { return d.toString(); }
    std::string operator()(const NSEnumValue& e) const {
      return e.info ? e.info->text(e.value) : std::to_string(e.value);
    }
    std::string operator()(const std::shared_ptr<NSObj>& o) const { return o ? o->ToString() : std::string(); }
    std::string operator()(const std::shared_ptr<const Array>& a) const {
      std::string s = "[";
      // Elements are joined without quotes or escapes, so the single text "a,b" gives [a,b], just
      // as two elements would.
      if (a)
        for (size_t i = 0; i < a->size(); ++i) s += (i ? "," : "") + (*a)[i].text();
      return s + "]";
    }
    std::string operator()(const nlohmann::json& j) const {
      // A JSON string loses its quotes. The replace handler substitutes invalid UTF-8, where the
      // default one would throw.
      return j.is_string() ? j.get<std::string>() : j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
  };
  return std::visit(Visitor{}, v_);
}
