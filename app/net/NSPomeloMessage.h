#pragma once
// One request to the game server as it waits in the client's queue: route,
// request body, the callback that receives the reply on the main thread, and
// the reply once it has arrived.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class NSPomeloMessage {
 public:
  using Action = std::function<void(const nlohmann::json&)>;

  NSPomeloMessage() = default;
  NSPomeloMessage(std::string route, std::optional<nlohmann::json> message, Action action = {})
      : route(std::move(route)), message(std::move(message)), action(std::move(action)) {}

  std::string route;
  std::optional<nlohmann::json> message;
  Action action;
  std::optional<nlohmann::json> result;
  // Called instead of `action` when the client drops the request unanswered (ClearAllMessage),
  // with the code it ends with, so that whoever waits for it stops waiting; may be absent.
  std::function<void(int code)> dropped;

  // The log form. Bodies and replies may hold tokens, passwords and player data, so the form
  // tells only whether each part is there, never its content.
  std::string ToString() const {
    return "NSPomeloMessage :: rount:" + route + " message:" + (message ? "(set)" : "null") +
           " action:" + (action ? "(set)" : "null") + " result:" + (result ? "(set)" : "null") + "]";
  }
};
