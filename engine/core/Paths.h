#pragma once
// Where things live on disk: the built-in resource folder, the user's data
// folder (preference store, device identifier, downloaded updates) and the
// deployment settings file. Each can be set, so tests use folders of their own.
#include <string>

namespace engine {

class Paths {
 public:
  // Built-in resources: GAME_RESOURCE_DIR, else the folder the build wrote.
  static std::string resourceDir();
  // Persistent data: GAME_DATA_DIR, else $XDG_DATA_HOME/capsgame, else ~/.local/share/capsgame.
  static std::string dataDir();
  // Deployment settings: GAME_SETTINGS, else resourceDir() + "/Settings/deployment.json".
  static std::string settingsFile();

  static void setResourceDir(std::string dir);
  static void setDataDir(std::string dir);
  static void setSettingsFile(std::string file);
  // Back to the defaults above.
  static void reset();
};

}  // namespace engine
