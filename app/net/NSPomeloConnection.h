#pragma once
// One connection to a gate or connector as the game-server client uses it: one
// Pomelo request on it, then a disconnect. Outcomes arrive on background
// threads, either as a JSON object or as a failure object.
#include <exception>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

// Handed to a callback in place of a result when the connection failed.
struct ExceptionJsonObject {
  std::exception_ptr Exception;
};

// `failure` is null for a result, else the failure (and `body` is an empty object).
using PomeloCallback = std::function<void(const nlohmann::json& body, const ExceptionJsonObject* failure)>;

class NSPomeloConnection {
 public:
  virtual ~NSPomeloConnection() = default;
  // Sends one request on the open connection; the callback runs at most once.
  virtual void request(const std::string& route, const nlohmann::json& body, PomeloCallback callback) = 0;
  // Closes the connection; safe at any time, also after a failed connect.
  virtual void disconnect() = 0;
};

// The handshake outcome, with the connection to send the request on.
using PomeloHandshakeCallback =
    std::function<void(NSPomeloConnection& connection, const nlohmann::json& user, const ExceptionJsonObject* failure)>;
