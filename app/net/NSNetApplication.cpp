/*
 * Gives the network layer its application object, or one shared holder while none is registered.
 * Release on store and acquire on load let another thread see an object fully built before
 * setCurrent() was called.
 */
#include "app/net/NSNetApplication.h"

#include <atomic>

#include "engine/core/Device.h"

namespace {
std::atomic<NSNetApplication*> registered{nullptr};
}

NSNetApplication& NSNetApplication::current() {
  NSNetApplication* app = registered.load(std::memory_order_acquire);
  return app ? *app : NSNetApplicationHolder::shared();
}

void NSNetApplication::setCurrent(NSNetApplication* application) {
  registered.store(application, std::memory_order_release);
}

std::string NSNetApplicationHolder::netDeviceIdentifier() {
  return deviceIdentifier.empty() ? engine::Device::uniqueIdentifier() : deviceIdentifier;
}

NSNetApplicationHolder& NSNetApplicationHolder::shared() {
  static NSNetApplicationHolder holder;
  return holder;
}
