#pragma once
// The boards the shell opens by type name for the round screens, the
// single-player game and the lobby, and the plain board that stands in for
// one of them that no layer registers: it only carries its type name.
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
};
