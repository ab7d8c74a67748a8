#include "framework/data/NSEnity.h"

#include <chrono>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "framework/data/NSJsonMapping.h"

namespace {

int drawMask() {
  // Local time in 100-ns ticks since year 1; only its remainder matters. Records are made by the
  // thousand when a table is read, so the local offset is taken once from a full clock reading.
  static const int64_t offset = [] {
    const int64_t local = NSDateTime::now().ticks();
    const int64_t unix100ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() /
        100;
    return local - unix100ns;
  }();
  const int64_t unix100ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count() /
      100;
  const int64_t ticks = unix100ns + offset;
  return static_cast<int>(((ticks % 65534) + 65534) % 65534) + 1;
}

}  // namespace

void NSEnity::describe(NSClassBuilder<NSEnity>& c) {
  c.property("id", &NSEnity::id, &NSEnity::setId, NSMark::TableCol | NSMark::AsyncResponse);
  c.field("encryptRandomValue", &NSEnity::encryptRandomValue);
}

NSEnity::NSEnity() : encryptRandomValue(drawMask()) {}

void NSEnity::unarchive(const NSTableRow& row, NSDataReader& dataReader) {
  const NSClassInfo& info = classInfo();
  const auto& columns = info.tableColumns();
  bool firstRow = false;
  const auto& plan = row.header().planFor(info, &firstRow);
  for (size_t i = 0; i < columns.size(); ++i) {
    const NSMember& m = *columns[i];
    if (plan[i] < 0) {
      // A column the header lacks is missing from every row: said once per table, so that a
      // long table cannot fill the log with it.
      if (firstRow && !m.has(NSMark::TableColQuiet))
        engine::Log::error("NSEnity({0})::unarchive: Load data from table, col {1} is not found!", typeName(),
                           m.name());
      continue;
    }
    std::string_view cell = row.cell(plan[i]);
    switch (m.type().kind) {
      case NSTypeKind::Record: readEntityMember(m, cell, dataReader); break;
      case NSTypeKind::Array: readArrayMember(m, cell); break;
      default: setValueFromText(m, cell);
    }
  }
}

void NSEnity::readEntityMember(const NSMember& m, std::string_view cell, NSDataReader& reader) {
  const NSClassInfo& refType = m.type().recordClass();
  if (!refType.isA(NSEnity::staticClassInfo())) {
    setValueFromText(m, cell);  // logs the type error
    return;
  }
  int refId = 0;
  try {
    refId = NSConvert::toInt(cell);
  } catch (const std::exception& e) {
    logSetValueError(m, cell, e);
    return;
  }
  // The member refers to the shared cached entity; the row is not handed on to it, so the
  // entity every other reader sees keeps its own values.
  NSEntityArray table = reader.LoadFromSourceOrCache(refType);
  for (const auto& e : *table)
    if (e->id() == refId) {
      setValue(m, NSValue(e));
      return;
    }
  engine::Log::error("NSEnity({0})::unarchive: col {1} refers to {2} id {3}, which its table lacks", typeName(),
                     m.name(), refType.name(), refId);
  setValue(m, NSValue());
}

void NSEnity::readArrayMember(const NSMember& m, std::string_view cell) {
  const NSType& element = m.type().element();
  if (element.kind == NSTypeKind::Record && element.recordClass().isA(NSEnity::staticClassInfo())) {
    engine::Log::error("NSEnity({0})::unarchive: col {1}: a list of {2} is not supported in a table", typeName(),
                       m.name(), element.typeName());
    return;
  }
  const nlohmann::json j = engine::parseJsonInput(cell).value;
  if (!j.is_array()) {
    logSetValueError(m, cell, std::invalid_argument("The cell is not a JSON array."));
    return;
  }
  try {
    m.set(*this, NSJsonMapping::toValue(j, m.type(), 0));
  } catch (const std::exception& e) {
    logSetValueError(m, cell, e);
  }
}
