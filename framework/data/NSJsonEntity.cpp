/*
 * Fills a record from a reply and completes its other table columns from the configuration entity
 * with the same id, which must therefore be set before unarchiveFromLocal runs.
 */
#include "framework/data/NSJsonEntity.h"

#include "engine/core/Log.h"
#include "framework/data/NSEntityFactory.h"

void NSJsonEntity::unarchive(const nlohmann::json& data) { NSJsonMapping::read(*this, data, NSMark::AsyncResponse); }

void NSJsonEntity::unarchiveFromLocal() {
  std::shared_ptr<NSEnity> local;
  try {
    local = NSEntityFactory::create(classInfo(), id());
  } catch (const CCNotfoundException&) {
    return;
  } catch (const std::exception& e) {
    engine::Log::warning("NSJsonEntity({})::unarchiveFromLocal: {}", typeName(), e.what());
    return;
  }
  for (const NSMember* m : classInfo().tableColumns()) {
    // Skipping response members keeps the values a reply has already supplied.
    if (m->has(NSMark::AsyncResponse)) continue;
    setValue(*m, m->get(*local));
  }
}
