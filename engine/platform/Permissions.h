#pragma once
// Runtime permissions of the phone. On Linux nothing is asked of the system:
// requests are only recorded, so tests and diagnostics can see what was asked.
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Permissions {
 public:
  static Permissions& shared();

  void request(const std::string& permission);
  // Every request in order, repeats included.
  std::vector<std::string> requested() const;
  bool wasRequested(const std::string& permission) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> requested_;
};

}  // namespace engine
