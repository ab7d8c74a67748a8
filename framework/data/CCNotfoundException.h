#pragma once
// Raised when no configuration record has the requested id.
#include <stdexcept>
#include <string>

class CCNotfoundException : public std::runtime_error {
 public:
  CCNotfoundException() : std::runtime_error("CCNotfoundException") {}
  explicit CCNotfoundException(const std::string& message) : std::runtime_error(message) {}
};
