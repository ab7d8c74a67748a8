#pragma once
// The cap classes of the single-player board by kind: plain 100 to 106, black
// 200 and the specials 300 to 305, each registered under "SingleCap" + number.
#include <string>

// Whether the kind has a cap class (and a template) on this board.
bool hasSingleCapClass(int kind);
// The class (and template) name of a kind.
class SingleCapKinds {
 public:
  static std::string className(int kind) { return "SingleCap" + std::to_string(kind); }
};
