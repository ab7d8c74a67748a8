/*
 * Converts records to JSON and back by walking the members of their class and recursing into
 * nested records and arrays. Writing passes each selected member's value through a visitor;
 * reading finds the member's key, converts the JSON with toValue and sets the result, so that a
 * failure costs one member and not the record. Nested NSJsonEntity records go through their own
 * virtual methods, which lets a subclass change its mapping.
 */
#include "framework/data/NSJsonMapping.h"

#include "engine/core/JsonInput.h"
#include "framework/data/NSJsonEntity.h"

namespace {

bool carries(const NSMember& m, uint32_t marker) { return marker == 0 || m.has(marker); }

nlohmann::json writeValue(const NSValue& v, uint32_t marker) {
  struct Visitor {
    uint32_t marker;
    nlohmann::json operator()(std::monostate) const { return nullptr; }
    nlohmann::json operator()(bool b) const { return b; }
    nlohmann::json operator()(int32_t i) const { return i; }
    nlohmann::json operator()(int64_t i) const { return i; }
    nlohmann::json operator()(float f) const { return f; }
    nlohmann::json operator()(double d) const { return d; }
    nlohmann::json operator()(const std::string& s) const { return s; }
    nlohmann::json operator()(const engine::Color& c) const { return NSValue(c).text(); }
    nlohmann::json operator()(const engine::Vector3& x) const { return NSValue(x).text(); }
    nlohmann::json operator()(const NSDateTime& d) const { return d.toString(); }
    nlohmann::json operator()(const NSEnumValue& e) const { return e.value; }
    nlohmann::json operator()(const std::shared_ptr<NSObj>& o) const {
      if (!o) return nullptr;
      if (auto* je = dynamic_cast<const NSJsonEntity*>(o.get())) return je->ToJson(marker);
      return NSJsonMapping::write(*o, marker);
    }
    nlohmann::json operator()(const std::shared_ptr<const NSValue::Array>& a) const {
      nlohmann::json out = nlohmann::json::array();
      // A null array pointer still writes an empty JSON array, not null.
      if (a)
        for (const NSValue& e : *a) out.push_back(writeValue(e, marker));
      return out;
    }
    nlohmann::json operator()(const nlohmann::json& j) const { return j; }
  };
  return std::visit(Visitor{marker}, v.storage());
}

}  // namespace

namespace NSJsonMapping {

std::string scalarText(const nlohmann::json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>() ? "True" : "False";
  if (j.is_null()) return {};
  // A number such as 12 becomes "12" here. The replace handler matters for structures, where dump
  // would otherwise throw on invalid UTF-8.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json write(const NSObj& record, uint32_t marker) {
  nlohmann::json out = nlohmann::json::object();
  for (const NSMember* m : record.classInfo().members()) {
    if (!carries(*m, marker)) continue;
    NSValue v = m->get(record);
    if (m->type().kind == NSTypeKind::Record && v.empty()) continue;
    out[m->name()] = writeValue(v, marker);
  }
  return out;
}

NSValue toValue(const nlohmann::json& j, const NSType& type, uint32_t marker) {
  if (type.kind == NSTypeKind::Json) return NSValue::json(j);
  if (type.kind == NSTypeKind::Array) {
    if (!j.is_array()) throw std::invalid_argument("The value is not a JSON array.");
    const NSType& element = type.element();
    NSValue::Array items;
    items.reserve(j.size());
    // An element that throws abandons the whole list: for a list of numbers, [1, {}, 3] fails at
    // the object, and read then leaves the member's old list in place.
    for (const auto& e : j) items.push_back(toValue(e, element, marker));
    return NSValue(std::move(items));
  }
  if (type.kind == NSTypeKind::Record) {
    // read skips null members itself, so a null gets here from a list entry or a direct call.
    if (j.is_null()) return NSValue();
    if (!j.is_object()) throw std::invalid_argument("The value is not a JSON object.");
    const NSClassInfo& cls = type.recordClass();
    std::shared_ptr<NSObj> rec = cls.create();
    if (auto* je = dynamic_cast<NSJsonEntity*>(rec.get())) {
      // The marker is not passed on: the base unarchive reads with AsyncResponse whatever the
      // caller chose.
      je->unarchive(j);
      // This follows unarchive because the local lookup goes by the record's id, which the reply
      // may just have filled.
      if (cls.hasClassMark(NSMark::SyncAll)) je->unarchiveFromLocal();
    } else {
      read(*rec, j, marker);
    }
    return NSValue(rec);
  }
  if (j.is_object() || j.is_array())
    throw std::invalid_argument("A JSON object or array cannot be converted to " + type.typeName() + ".");
  // Only the text is produced here. Conversion to the member's type happens in the member's set,
  // which read calls inside its try block.
  return NSValue(scalarText(j));
}

void read(NSObj& record, const nlohmann::json& data, uint32_t marker) {
  if (!data.is_object()) return;
  for (const NSMember* m : record.classInfo().members()) {
    if (!carries(*m, marker)) continue;
    auto it = data.find(m->name());
    if (it == data.end() || it->is_null()) continue;
    try {
      m->set(record, toValue(*it, m->type(), marker));
    } catch (const std::exception& e) {
      // A text or a structure is named by its kind and size only, so one bad member never floods the log.
      const bool plainScalar = it->is_primitive() && !it->is_string();
      record.logSetValueError(*m, plainScalar ? scalarText(*it) : engine::jsonBrief(*it), e);
    }
  }
}

}  // namespace NSJsonMapping
