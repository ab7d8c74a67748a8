#pragma once
// The layer rules of the source tree, read from the layer map the build writes
// (cmake/GameTargets.cmake, game_write_layer_map): a library's file includes only
// files of its own library and of the libraries it links, and never a file of a
// layer above its own. Folders outside every library (game, tools, tests, bench)
// may include anything and are not read.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Library {
  std::string name;
  std::string folder;              // relative to the source root ("engine/core", "app")
  std::vector<std::string> links;  // names of the libraries it links, directly or through others
};

struct LayerMap {
  std::vector<std::string> layers;  // top-level folders, lowest first
  std::vector<Library> libraries;

  // Lines "layers engine framework ..." and "library NAME FOLDER LINKED...".
  // Throws std::runtime_error naming the line when one is not understood.
  static LayerMap parse(const std::string& text);
};

struct Finding {
  std::string file;  // relative to the source root
  int line = 0;
  std::string message;
};

// Reads every header and source file under the libraries' folders.
std::vector<Finding> checkTree(const std::filesystem::path& root, const LayerMap& map);

// "file:line: message", one finding a line.
std::string describe(const std::vector<Finding>& findings);

}  // namespace layers
