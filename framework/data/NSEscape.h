#pragma once
// Unescaping of table cells: a backslash followed by "n", "<br>" and "<br/>"
// each become a line break.
#include <string>
#include <string_view>

class NSEscape {
 public:
  static std::string parse(std::string_view text);
  // The same, in place; returns false (and leaves the text alone) when there is nothing to replace.
  static bool parseInPlace(std::string& text);
};
