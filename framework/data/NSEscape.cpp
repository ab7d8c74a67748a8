/*
 * Rewrites written-out line breaks in a string, one pass per spelling, after a quick check that
 * skips text holding neither a backslash nor "<".
 */
#include "framework/data/NSEscape.h"

namespace {

// Replaces every occurrence of `from` by a line break, scanning left to right.
bool replaceAll(std::string& s, std::string_view from) {
  size_t pos = s.find(from);
  if (pos == std::string::npos) return false;
  std::string out;
  out.reserve(s.size());
  size_t start = 0;
  while (pos != std::string::npos) {
    out.append(s, start, pos - start);
    out.push_back('\n');
    start = pos + from.size();
    pos = s.find(from, start);
  }
  out.append(s, start, std::string::npos);
  s.swap(out);
  return true;
}

}  // namespace

bool NSEscape::parseInPlace(std::string& text) {
  if (text.find('\\') == std::string::npos && text.find('<') == std::string::npos) return false;
  bool changed = replaceAll(text, "\\n");
  // The call stands before "|| changed" because the other order would skip this replacement after
  // an earlier hit.
  changed = replaceAll(text, "<br>") || changed;
  changed = replaceAll(text, "<br/>") || changed;
  return changed;
}

std::string NSEscape::parse(std::string_view text) {
  std::string s(text);
  parseInPlace(s);
  return s;
}
