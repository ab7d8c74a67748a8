/*
 * Builds the member tables of record classes and answers look-ups on them, and also names and
 * converts the values those members carry. A descriptor is filled through addMember() while its
 * class describes itself, then finish() merges in the base's members, and keep() enters it in a
 * registry by name. After that it is only read. The registry is shared by all threads behind one
 * mutex and holds plain pointers, while ownership stays with the static inside each class's
 * staticClassInfo().
 */
#include "framework/data/NSClassInfo.h"

#include <map>
#include <mutex>

#include "framework/data/NSObj.h"

namespace {

struct Registry {
  std::mutex mutex;
  // std::less<> allows look-up by string_view without building a std::string.
  std::map<std::string, const NSClassInfo*, std::less<>> byName;
};
Registry& registry() {
  // A function-local static is created on first use, so classes registering during static
  // initialisation of other source files find it ready.
  static Registry r;
  return r;
}

}  // namespace

namespace nsdetail {
std::unique_ptr<const NSClassInfo> keep(std::unique_ptr<const NSClassInfo> info) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // emplace keeps the first descriptor when a name is already taken. The stored pointer stays
  // valid because moving the unique_ptr out to the caller does not move the descriptor.
  r.byName.emplace(info->name(), info.get());
  return info;
}
}  // namespace nsdetail

std::string NSType::typeName() const {
  if (kind == NSTypeKind::Record && recordClass) return recordClass().name();
  // Recurses through the element type, so a list of lists of int reads "List<List<int>>" if the
  // innermost name is "int". A record or array without its class or element falls back to the
  // plain name.
  if (kind == NSTypeKind::Array && element) return "List<" + element().typeName() + ">";
  return name;
}

std::string NSValueTypeName(const NSValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return "bool"; }
    std::string operator()(int32_t) const { return "int"; }
    std::string operator()(int64_t) const { return "long"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "string"; }
    std::string operator()(const engine::Color&) const { return "Color"; }
    std::string operator()(const engine::Vector3&) const { return "Vector3"; }
    std::string operator()(const NSDateTime&) const { return "DateTime"; }
    std::string operator()(const NSEnumValue& e) const { return e.info ? e.info->name() : "enum"; }
    // A null record pointer is named "null", just like an empty value.
    std::string operator()(const std::shared_ptr<NSObj>& o) const { return o ? o->typeName() : "null"; }
    std::string operator()(const std::shared_ptr<const NSValue::Array>&) const { return "List"; }
    std::string operator()(const nlohmann::json&) const { return "json"; }
  };
  return std::visit(Visitor{}, v.storage());
}

void NSThrowTypeMismatch(const NSValue& v, const std::string& target) {
  throw std::invalid_argument("Object of type '" + NSValueTypeName(v) + "' cannot be converted to type '" + target +
                              "'.");
}

// Arrays are converted element by element through this same function, so one record, colour or
// vector inside a list makes the whole conversion throw. A null array pointer gives an empty
// array, but a null record gives JSON null. Enums are written as their number, dates as text.
nlohmann::json NSTypeTraits<nlohmann::json>::fromValue(const NSValue& v) {
  struct Visitor {
    nlohmann::json operator()(std::monostate) const { return nullptr; }
    nlohmann::json operator()(bool b) const { return b; }
    nlohmann::json operator()(int32_t i) const { return i; }
    nlohmann::json operator()(int64_t i) const { return i; }
    nlohmann::json operator()(float f) const { return f; }
    nlohmann::json operator()(double d) const { return d; }
    nlohmann::json operator()(const std::string& s) const { return s; }
    nlohmann::json operator()(const nlohmann::json& j) const { return j; }
    nlohmann::json operator()(const std::shared_ptr<const NSValue::Array>& a) const {
      nlohmann::json out = nlohmann::json::array();
      if (a)
        for (const NSValue& e : *a) out.push_back(NSTypeTraits<nlohmann::json>::fromValue(e));
      return out;
    }
    nlohmann::json operator()(const NSEnumValue& e) const { return e.value; }
    nlohmann::json operator()(const std::shared_ptr<NSObj>& o) const {
      if (!o) return nullptr;
      NSThrowTypeMismatch(NSValue(o), "json");
    }
    nlohmann::json operator()(const engine::Color&) const {
      throw std::invalid_argument("Colour is not a JSON value.");
    }
    nlohmann::json operator()(const engine::Vector3&) const {
      throw std::invalid_argument("Vector is not a JSON value.");
    }
    nlohmann::json operator()(const NSDateTime& d) const { return d.toString(); }
  };
  return std::visit(Visitor{}, v.storage());
}

NSClassInfo::NSClassInfo(std::string name, const NSClassInfo* base, Factory factory)
    : name_(std::move(name)), base_(base), factory_(factory) {
  if (base_) classMarks_ = 0;  // class markers are not inherited
}

void NSClassInfo::addMember(std::unique_ptr<NSMember> m) {
  m->owner_ = this;
  // Members are held by unique_ptr, so the raw pointers kept in the other lists survive growth of
  // own_.
  own_.push_back(std::move(m));
}

// Must run once, after all members are added, because it appends to the lists. The base has to be
// finished already, as its merged list is the starting point.
void NSClassInfo::finish() {
  if (base_) members_ = base_->members_;
  for (const auto& m : own_) {
    bool replaced = false;
    for (auto& existing : members_)
      if (existing->name() == m->name() && existing->kind() == m->kind()) {
        // Replacing in place keeps the inherited position: base members a, b and own members b, c
        // give a, the new b, c. Name and kind must both match, so a property does not replace a
        // field of the same name.
        existing = m.get();
        replaced = true;
        break;
      }
    if (!replaced) members_.push_back(m.get());
  }
  for (const NSMember* m : members_) {
    (m->isField() ? fields_ : properties_).push_back(m);
    // Marks are taken from the surviving declaration, so redeclaring a column without TableCol
    // removes it from the table columns.
    if (m->has(NSMark::TableCol)) tableColumns_.push_back(m);
  }
}

bool NSClassInfo::isA(const NSClassInfo& other) const {
  for (const NSClassInfo* c = this; c; c = c->base_)
    if (c == &other) return true;
  return false;
}

std::shared_ptr<NSObj> NSClassInfo::create() const {
  if (!factory_)
    throw std::logic_error("NSClassInfo::create: " + name_ + " cannot be created by its default constructor");
  return factory_();
}

const NSMember* NSClassInfo::findField(std::string_view name) const {
  for (const NSMember* m : fields_)
    if (m->name() == name) return m;
  return nullptr;
}

const NSMember* NSClassInfo::findProperty(std::string_view name) const {
  for (const NSMember* m : properties_)
    if (m->name() == name) return m;
  return nullptr;
}

const NSMember* NSClassInfo::find(std::string_view name) const {
  // The property wins where a field and a property share a name.
  if (const NSMember* p = findProperty(name)) return p;
  return findField(name);
}

const NSClassInfo* NSClassInfo::byName(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  // Null also for a class that exists but has not been registered or used yet.
  return it == r.byName.end() ? nullptr : it->second;
}
