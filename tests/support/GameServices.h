#pragma once
// The process-wide services a test of the shell or the board resets, as a fresh
// start of the game would find them: no application object, empty preference
// store, device facts, resource, table, text and status-code caches, and the
// default application services. Paths and deployment settings are the fixture's
// own choice and stay as set.
#include "app/GameManager.h"
#include "engine/core/Device.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/data/NSGameManager.h"
#include "framework/data/NSLocalize.h"
#include "framework/data/NSTableReader.h"
#include "framework/ui/NSAppServices.h"

namespace testsupport {

inline void resetGameServices() {
  GameManager::resetForTests();
  NSGameManager::resetStatics();
  NSTableReader::ReleaseAllCache();
  NSLocalize::resetTables();
  NSStatusCode::resetCache();
  NSDefaultAppServices::shared().reset();
  engine::PreferenceStore::resetShared();
  engine::Device::reset();
  engine::Resources::shared().clear();
}

}  // namespace testsupport
