#pragma once
// The Chinese texts written in the game's sources: every string literal (adjacent literals
// joined, escapes read) that holds a Chinese character, outside comments, with where it stands
// and which lookup it is handed to directly, if any.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace englishtest {

struct SourceText {
  std::string text;   // as the program holds it ("\n" read as a line break)
  std::string where;  // "folder/File.cpp:line"
  std::string call;   // "localizeForCode", "localizeForUI", "localizeForHelp" or empty
};

bool hasChinese(std::string_view text);
// The texts of one source file's content; `name` goes into `where`.
std::vector<SourceText> textsOf(std::string_view content, const std::string& name);
// The texts of every .cpp and .h file under `root`'s `folders`, in path order.
std::vector<SourceText> textsUnder(const std::filesystem::path& root, const std::vector<std::string>& folders);

}  // namespace englishtest
