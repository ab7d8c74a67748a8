#pragma once
// What the board game asks of the application shell, in one place: the round
// chosen by the round screens, the round's chapter, sounds and music, the
// scene's UI canvas and opening boards by type name.
#include <memory>
#include <string>

class ClassicRoundBig;
class NSUICanvas;

namespace engine {
class Component;
}

class BoardServices {
 public:
  // The round id handed over by the round screens (GameManager::gameRound).
  static int gameRound();
  static void setGameRound(int round);
  static std::shared_ptr<ClassicRoundBig> getClassicRoundBigByRound(int round);
  static void playSoundEffect(const std::string& name);
  static void playBackgroudMusic(const std::string& name, float volume);
  // The UI canvas of the current scene, or null.
  static NSUICanvas* ui();
  // Opens the board whose class name is `typeName`; null when it is no board.
  static engine::Component* showBoard(const std::string& typeName, bool scaleIn = false);
  static void stopBackgroudMusic();

  // Achievements of the logged-in player (nothing without a player).
  static void achieveByKey(int key);
  static bool achieveIsCompletedByKey(int key);
  // The player's total matches; 0 without a player.
  static int totalMatches();
  // The round's saved board goes (and the store is saved).
  static void clearGameData(int round);
  // Clears the shell's resume flag (GameManager::isLoadingData).
  static void clearLoadingData();
  // Keeps a won round as a pending result unless one is already kept for it;
  // true when it was added (false also without a player).
  static bool keepRoundResult(int round, int star, float score);
  // Keeps a memory-activity result (round → score) unless one is already kept for
  // the round, and writes the memory results; true when it was added.
  static bool keepActivityMemoryResult(int round, float score);
  // The round save record of a round as stored ("GameData_" + round), empty when there is none.
  static std::string roundRecord(int round);
  // Stores the round save record and writes the store to disk.
  static void saveRoundRecord(int round, const std::string& text);
};
