#pragma once
// What the account boards share: the tap sound, closing a board, the text of
// an input field, and a board's scaling open by type.
#include <string>

#include "engine/core/Component.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/RoundScreens.h"

namespace engine {
class InputField;
}

namespace AccountBoards {

void tap();
// The tap sound and the close of `board`.
void close(engine::Component* board);
std::string text(const engine::InputField* field);
void toast(const std::string& message);

template <class B>
B* openScaled() {
  NSUICanvas* ui = RoundScreens::canvas();
  return ui ? ui->showScale<B>() : nullptr;
}

}  // namespace AccountBoards
