#pragma once
// The layer rules of the source tree, read from the layer map the build writes
// (cmake/GameTargets.cmake, game_write_layer_map): a library's file includes only
// files of its own library and of the libraries it links, and never a file of a
// layer above its own. Folders outside every library (game, tools, tests, bench)
// may include anything and are not read. A driver library (a bot that plays the
// game for tests and benchmarks) is linked by no other library and no product program.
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
  std::vector<std::string> drivers;  // names of the driver libraries
  std::vector<Library> programs;     // the product programs, with the libraries they link

  // Lines "layers engine framework ...", "library NAME FOLDER LINKED...",
  // "drivers NAME..." and "program NAME FOLDER LINKED...".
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

// Every library other than a driver, and every program, that links a driver library;
// the finding names the folder's CMakeLists.txt (line 0).
std::vector<Finding> checkLinks(const LayerMap& map);

// "file:line: message", one finding a line.
std::string describe(const std::vector<Finding>& findings);

}  // namespace layers
