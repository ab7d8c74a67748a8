/*
 * Holds one set-up function for the whole process; a later install replaces it, and run passes
 * over an empty one.
 */
#include "app/platform/PlatformBridgeSetup.h"

namespace {
PlatformBridgeSetup::Setup& slot() {
  static PlatformBridgeSetup::Setup s;
  return s;
}
}  // namespace

void PlatformBridgeSetup::install(Setup setup) { slot() = std::move(setup); }

void PlatformBridgeSetup::run(GameManager& gm) {
  if (slot()) slot()(gm);
}
