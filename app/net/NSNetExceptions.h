#pragma once
// The failures of game-server requests, told apart by type: a connection that
// could not be made in time (or was refused), a connection lost or refused
// after it was made, and a failure code from the server.
#include <stdexcept>
#include <string>

// The connection could not be made within the time-out, or was refused (code 475).
class NSTimeoutException : public std::runtime_error {
 public:
  explicit NSTimeoutException(const std::string& message = "The operation has timed out.")
      : std::runtime_error(message) {}
};

// The connection broke after it was made: refused handshake, kick, close, heartbeat time-out (code 476).
class NSSocketException : public std::runtime_error {
 public:
  explicit NSSocketException(const std::string& message) : std::runtime_error(message) {}
};

// The server answered with a failure code (0 when it gave none).
class NSPomeloServerException : public std::runtime_error {
 public:
  NSPomeloServerException() : std::runtime_error("The server response and error!") {}
  explicit NSPomeloServerException(const std::string& message) : std::runtime_error(message) {}
  NSPomeloServerException(const std::string& message, int code) : std::runtime_error(message), Code(code) {}
  int Code = 0;
};
