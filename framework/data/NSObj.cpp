/*
 * Gives records access to their own members by name: listing, reading, writing, copying and
 * printing them through the class description that classInfo() returns. Because classInfo() is
 * virtual, the code here works on a derived record's members without knowing its type. Looking up
 * an unknown name throws, while a value that fails to convert is caught at the write and logged
 * through logSetValueError, so the caller goes on.
 */
#include "framework/data/NSObj.h"

#include "engine/core/Log.h"

namespace {

std::string notFound(std::string_view name) { return "Field or property:" + std::string(name) + ", not found"; }

}  // namespace

NSDateTime NSObj::default_time() {
  static const NSDateTime t = NSDateTime::fromParts(2010, 1, 1, 1, 1, 1);
  return t;
}

const NSClassInfo& NSObj::staticClassInfo() {
  static const std::unique_ptr<const NSClassInfo> info = nsdetail::keep(NSClassInfo::make<NSObj>("NSObj", nullptr));
  return *info;
}

std::string NSObj::ToString() const {
  std::string s = "[" + typeName() + "]::";
  auto add = [&](const NSMember* m) {
    s += ' ';
    s += m->name();
    s += ':';
    // A secret member still shows its name and colon, but its value is not even read.
    if (m->sensitive()) return;
    s += m->get(*this).text();
  };
  for (const NSMember* m : classInfo().fields()) add(m);
  for (const NSMember* m : classInfo().properties()) add(m);
  return s;
}

std::vector<std::string> NSObj::getFieldNames() const {
  std::vector<std::string> out;
  for (const NSMember* m : classInfo().fields()) out.push_back(m->name());
  return out;
}

std::vector<std::string> NSObj::getPropertyNames() const {
  std::vector<std::string> out;
  for (const NSMember* m : classInfo().properties()) out.push_back(m->name());
  return out;
}

std::vector<std::string> NSObj::getSerializMemberNames(bool) const {
  std::vector<std::string> out;
  for (const NSMember* m : classInfo().tableColumns()) out.push_back(m->name());
  return out;
}

std::vector<std::string> NSObj::getSerializMemberNames(uint32_t marker, const NSType& type, bool) const {
  std::vector<std::string> out;
  for (const NSMember* m : classInfo().fields())
    if (m->has(marker) && m->type() == type) out.push_back(m->name());
  for (const NSMember* m : classInfo().properties())
    if (m->has(marker) && m->type() == type) out.push_back(m->name());
  return out;
}

bool NSObj::existMember(std::string_view name) const { return classInfo().find(name) != nullptr; }

const NSMember& NSObj::memberOrThrow(std::string_view name) const {
  const NSMember* m = classInfo().find(name);
  if (!m) throw std::invalid_argument(notFound(name));
  return *m;
}

NSValue NSObj::getValue(std::string_view name) const { return memberOrThrow(name).get(*this); }

void NSObj::setValue(std::string_view name, const NSValue& value) { setValue(memberOrThrow(name), value); }

void NSObj::setValue(const NSMember& member, const NSValue& value) {
  // A member described for another class (a copy between unrelated records) is looked up by name.
  const NSMember* target = &member;
  // The owner comparison saves the isA call when this very class describes the member; isA also
  // accepts a member inherited from a base class. Otherwise a property is matched to a property
  // and a field to a field. A record without such a member is left unchanged and nothing is
  // logged, unlike the lookup by name, which throws.
  if (&member.owner() != &classInfo() && !classInfo().isA(member.owner())) {
    target = member.isProperty() ? classInfo().findProperty(member.name()) : classInfo().findField(member.name());
    if (!target) return;
  }
  try {
    target->set(*this, value);
  } catch (const std::exception& e) {
    logSetValueError(*target, value.text(), e);
  }
}

// Unlike setValue, this does not look the member up again, so it must already belong to this
// record's class.
void NSObj::setValueFromText(const NSMember& member, std::string_view text) {
  try {
    member.setText(*this, text);
  } catch (const std::exception& e) {
    logSetValueError(member, text, e);
  }
}

void NSObj::logSetValueError(const NSMember& member, std::string_view valueText, const std::exception& e) const {
  if (member.sensitive())
    engine::Log::error("NSObj({})::setValue:{} :(hidden {}) ex:{}", typeName(), member.name(), member.type().typeName(),
                       e.what());
  else
    engine::Log::error("NSObj({})::setValue:{} :{} ex:{}", typeName(), member.name(), valueText, e.what());
}

// The target needs a member for each name copied. The first missing one ends the copy with an
// exception, and members written before it keep their new values.
void NSObj::copyMembersTo(NSObj& target, bool withProperties) const {
  const NSClassInfo& to = target.classInfo();
  for (const NSMember* m : classInfo().fields()) {
    if (const NSMember* t = to.find(m->name()))
      target.setValue(*t, m->get(*this));
    else
      throw std::invalid_argument(notFound(m->name()));
  }
  if (!withProperties) return;
  for (const NSMember* m : classInfo().properties()) {
    if (const NSMember* t = to.find(m->name()))
      target.setValue(*t, m->get(*this));
    else
      throw std::invalid_argument(notFound(m->name()));
  }
}

NSValue NSObj::getRealValue(const NSType& type, std::string_view text) {
  try {
    if (type.kind == NSTypeKind::Vector3) return NSValue(NSConvert::toVector3(text));
    if (type.kind == NSTypeKind::Color) {
      engine::Color c = NSConvert::toColor(text);
      return NSValue(c);
    }
  } catch (const std::exception&) {
  }
  // Reached for other types and for text that failed to convert; the caller sees an empty value in
  // both cases.
  return {};
}
