/*
 * Records permission requests in one process-wide list, with every access to it under the same
 * mutex.
 */
#include "engine/platform/Permissions.h"

#include <algorithm>

namespace engine {

Permissions& Permissions::shared() {
  static Permissions p;
  return p;
}

void Permissions::request(const std::string& permission) {
  std::lock_guard lock(mutex_);
  requested_.push_back(permission);
}

std::vector<std::string> Permissions::requested() const {
  std::lock_guard lock(mutex_);
  // The copy is made while the lock is held, so the caller can walk it while other threads add
  // requests.
  return requested_;
}

bool Permissions::wasRequested(const std::string& permission) const {
  std::lock_guard lock(mutex_);
  return std::find(requested_.begin(), requested_.end(), permission) != requested_.end();
}

void Permissions::clear() {
  std::lock_guard lock(mutex_);
  requested_.clear();
}

}  // namespace engine
