/*
 * Holds one replaceable callback and asks it for the language number on each query.
 */
#include "app/ShellLanguage.h"

namespace {
std::function<int()>& source() {
  static std::function<int()> s;
  return s;
}
}  // namespace

int ShellLanguage::chosen() {
  const auto& s = source();
  return s ? s() : Chinese;
}

void ShellLanguage::setSource(std::function<int()> s) { source() = std::move(s); }
