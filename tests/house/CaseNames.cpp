/*
 * Finds parameterised test suites that pass no name generator, by scanning source text without a
 * real parser. The folder walk collects and sorts the source files and hands each text to the
 * scanner, which steps over comments and literals, counts the top-level macro arguments and
 * returns line numbers that become findings. The line counter is shared by reference between the
 * scanner and the skipping helper, so whichever of them passes a newline has to count it.
 */
#include "CaseNames.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace house {
namespace {

// Skips a comment, a character or string literal (raw ones too) starting at `i`;
// returns the index after it, or `i` when none starts there. Counts the newlines passed.
size_t skipNonCode(const std::string& t, size_t i, int& line) {
  auto count = [&](size_t from, size_t to) {
    line += static_cast<int>(std::count(t.begin() + from, t.begin() + to, '\n'));
  };
  // The end is the newline itself, not the index after it, so the caller still sees it and counts
  // the line.
  if (t.compare(i, 2, "//") == 0) {
    size_t end = t.find('\n', i);
    return end == std::string::npos ? t.size() : end;
  }
  if (t.compare(i, 2, "/*") == 0) {
    size_t end = t.find("*/", i + 2);
    end = end == std::string::npos ? t.size() : end + 2;
    count(i, end);
    return end;
  }
  // This has to match at the R: from the quote onwards the text would be read as an ordinary
  // literal and end at the first inner quote. For R"x(a)x" the delimiter is x and the closing text
  // is )x".
  if (t.compare(i, 2, "R\"") == 0) {
    const size_t open = t.find('(', i + 2);
    if (open == std::string::npos) return t.size();
    const std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
    size_t end = t.find(close, open);
    end = end == std::string::npos ? t.size() : end + close.size();
    count(i, end);
    return end;
  }
  if (t[i] == '"' || t[i] == '\'') {
    const char quote = t[i];
    size_t j = i + 1;
    while (j < t.size() && t[j] != quote) j += t[j] == '\\' ? 2 : 1;
    // An unterminated literal, or a backslash as the last character, can push j past the end, so
    // the result is capped at the text size.
    return std::min(j + 1, t.size());
  }
  return i;
}

}  // namespace

std::vector<int> unnamedInstantiations(const std::string& text) {
  static const std::string macro = "INSTANTIATE_TEST_SUITE_P(";
  std::vector<int> lines;
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    if (size_t after = skipNonCode(text, i, line); after != i) {
      i = after;
      continue;
    }
    if (text[i] == '\n') ++line;
    // A longer identifier that merely ends in the macro's name is not a match.
    const bool atWord = i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_');
    if (!atWord || text.compare(i, macro.size(), macro) != 0) {
      ++i;
      continue;
    }
    // Kept because the argument scan below moves `line` on, while the finding should point at the
    // macro's name.
    const int at = line;
    // The opening parenthesis is part of `macro`, so depth starts at 1. In (A, B, Values(C{1, 2},
    // C{3, 4})) only the two commas at depth 1 count, which makes three arguments and a finding.
    int depth = 1, arguments = 1;
    for (i += macro.size(); i < text.size() && depth > 0;) {
      if (size_t after = skipNonCode(text, i, line); after != i) {
        i = after;
        continue;
      }
      const char c = text[i++];
      if (c == '\n') ++line;
      if (c == '(' || c == '{' || c == '[') ++depth;
      if (c == ')' || c == '}' || c == ']') --depth;
      if (c == ',' && depth == 1) ++arguments;
    }
    if (arguments < 4) lines.push_back(at);
  }
  return lines;
}

std::vector<layers::Finding> unnamedSuites(const fs::path& root, const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::end(it); it.increment(ec)) {
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".cpp" || ext == ".h"))
      files.push_back(fs::relative(it->path(), root).generic_string());
  }
  // Directory iteration has no fixed order; sorting keeps the findings in the same order on every
  // run.
  std::sort(files.begin(), files.end());
  std::vector<layers::Finding> findings;
  for (const auto& file : files) {
    std::ifstream in(root / file);
    std::stringstream text;
    text << in.rdbuf();
    for (int line : unnamedInstantiations(text.str()))
      findings.push_back(
          {file, line, "INSTANTIATE_TEST_SUITE_P without a name generator: its cases are named by index"});
  }
  return findings;
}

}  // namespace house
