#pragma once
// The combo sound of a removal by the combo count, in a memory round or any
// other (each game says which of its rounds is a memory round): the empty text
// for none.
#include <algorithm>
#include <string>

namespace boardcore {

inline std::string comboSound(int comboTimes, bool memoryRound) {
  if (comboTimes < 0) return {};
  const int n = std::min(comboTimes, 6);
  if (memoryRound) return "Audio/bonus_round_combo" + std::to_string(n);
  if (n >= 1) return "Audio/combo" + std::to_string(n);
  return {};
}

}  // namespace boardcore
