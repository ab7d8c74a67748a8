/*
 * Turns a text map of layers and libraries into findings about the source tree, in two separate
 * passes. checkTree gathers the source files under the layer folders, finds the library that owns
 * each one, resolves its includes to paths in the tree and asks Rules whether the owner may use
 * them. checkLinks looks only at the map and opens no file. Both need a parsed LayerMap, and
 * describe turns either result into text. Paths are matched as plain strings, so they have to be
 * relative to the root with forward slashes before Rules sees them.
 */
#include "LayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace layers {
namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool isSourceFile(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// The slash after the folder has to be there, so engine/core2/a.h is not within engine/core. The
// size test comes first and keeps the index in range.
bool within(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

std::string firstComponent(const std::string& path) { return path.substr(0, path.find('/')); }

// Keeps a reference to the map, so the map must outlive it, and its libraries must not move while
// a pointer from owner is in use.
class Rules {
 public:
  explicit Rules(const LayerMap& map) : map_(map) {}

  // The library whose folder holds `path` most closely, or null.
  const Library* owner(const std::string& path) const {
    const Library* best = nullptr;
    // With libraries at engine and engine/core, engine/core/a.h goes to the second, as its folder
    // is longer.
    for (const auto& lib : map_.libraries)
      if (within(path, lib.folder) && (!best || lib.folder.size() > best->folder.size())) best = &lib;
    return best;
  }

  // Position in the layers list, so a larger number is a higher layer. A top folder that is not
  // listed gets -1 and ranks below them all.
  int rank(const std::string& path) const {
    auto it = std::find(map_.layers.begin(), map_.layers.end(), firstComponent(path));
    return it == map_.layers.end() ? -1 : static_cast<int>(it - map_.layers.begin());
  }

  // Empty when `from` (a file of library `lib`) may include `target`.
  std::string breach(const Library& lib, const std::string& from, const std::string& target) const {
    const Library* to = owner(target);
    if (!to) return "includes " + target + ", which belongs to no library";
    if (to == &lib) return {};
    // Tested before the links, so that linking a library does not permit an upward include. Two
    // files of the same layer go on to the link test.
    if (rank(target) > rank(from))
      return "upward include: " + target + " is in layer " + firstComponent(target) + ", above " + firstComponent(from);
    if (std::find(lib.links.begin(), lib.links.end(), to->name) == lib.links.end())
      return "includes " + target + " of library " + to->name + ", which " + lib.name + " does not link";
    return {};
  }

 private:
  const LayerMap& map_;
};

// The include's path relative to the root when it names a file of the tree, else empty
// (a system or third-party header).
std::string resolve(const fs::path& root, const std::string& from, const std::string& included, bool quoted) {
  std::error_code ec;
  if (quoted) {
    const fs::path beside = (root / from).parent_path() / included;
    // An include of ../b/x.h in engine/a/y.cpp becomes engine/b/x.h, the form in which owner can
    // match a folder.
    if (fs::is_regular_file(beside, ec)) return fs::relative(beside, root, ec).lexically_normal().generic_string();
  }
  if (fs::is_regular_file(root / included, ec)) return fs::path(included).lexically_normal().generic_string();
  return {};
}

}  // namespace

LayerMap LayerMap::parse(const std::string& text) {
  LayerMap map;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const auto w = words(line);
    if (w.empty()) continue;
    if (w[0] == "layers") {
      // A later layers line replaces the earlier one, while drivers lines add up.
      map.layers.assign(w.begin() + 1, w.end());
    } else if (w[0] == "library" && w.size() >= 3) {
      map.libraries.push_back(Library{w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end())});
    } else if (w[0] == "drivers") {
      map.drivers.insert(map.drivers.end(), w.begin() + 1, w.end());
    } else if (w[0] == "program" && w.size() >= 3) {
      map.programs.push_back(Library{w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end())});
    } else {
      // Also reached by a library or program line with fewer than three words. The number counts
      // blank lines too.
      throw std::runtime_error("LayerMap::parse: line " + std::to_string(number) + " is not understood: " + line);
    }
  }
  return map;
}

std::vector<Finding> checkTree(const fs::path& root, const LayerMap& map) {
  static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
  const Rules rules(map);
  std::vector<std::string> files;
  for (const auto& layer : map.layers) {
    std::error_code ec;
    if (!fs::is_directory(root / layer, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root / layer, ec); !ec && it != fs::end(it); it.increment(ec))
      if (it->is_regular_file() && isSourceFile(it->path()))
        files.push_back(fs::relative(it->path(), root).generic_string());
  }
  // Directory iteration has no fixed order; sorting gives the findings the same order on every
  // run.
  std::sort(files.begin(), files.end());

  std::vector<Finding> findings;
  for (const auto& file : files) {
    const Library* lib = rules.owner(file);
    if (!lib) continue;
    std::ifstream in(root / file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = resolve(root, file, m[2].str(), m[1].str() == "\"");
      if (target.empty()) continue;
      std::string why = rules.breach(*lib, file, target);
      if (!why.empty()) findings.push_back(Finding{file, number, std::move(why)});
    }
  }
  return findings;
}

std::vector<Finding> checkLinks(const LayerMap& map) {
  const auto isDriver = [&map](const std::string& name) {
    return std::find(map.drivers.begin(), map.drivers.end(), name) != map.drivers.end();
  };
  std::vector<Finding> findings;
  const auto check = [&](const Library& linker, const char* kind) {
    for (const auto& linked : linker.links)
      if (isDriver(linked))
        findings.push_back(Finding{linker.folder + "/CMakeLists.txt", 0,
                                   std::string(kind) + " " + linker.name + " links the driver library " + linked});
  };
  // A driver may link other drivers, so its own links are not checked. Programs get no such
  // exception.
  for (const auto& lib : map.libraries)
    if (!isDriver(lib.name)) check(lib, "library");
  for (const auto& program : map.programs) check(program, "program");
  return findings;
}

std::string describe(const std::vector<Finding>& findings) {
  std::string out;
  for (const auto& f : findings) out += f.file + ":" + std::to_string(f.line) + ": " + f.message + "\n";
  return out;
}

}  // namespace layers
