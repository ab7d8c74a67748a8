#pragma once
// The boards the shell opens by type name for the round screens, the
// single-player game and the lobby, and the plain board that stands in for
// one of them that no layer registers: it carries its type name and the
// answers its opener gives it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class PlaceholderBoard : public engine::Component {
 public:
  std::string boardTypeName;

  // Type names of the neighbouring subsystems' boards that the shell and the board game open.
  static const std::vector<std::string>& knownBoards();
  static bool isKnownBoard(std::string_view typeName);

  // What the opener relies on, given as named answers ("close", "continue",
  // ...): answering closes the board, then runs the answer's callback.
  void setAnswer(const std::string& name, std::function<void()> then);
  bool hasAnswer(const std::string& name) const { return answers_.count(name) > 0; }
  // False when the board has no such answer.
  bool answer(const std::string& name);
  // Answers "close" by itself after `seconds` of game time.
  void closeAfter(float seconds);

 private:
  std::map<std::string, std::function<void()>> answers_;
};
