#pragma once
// What the board game asks of the application shell: the round chosen by the
// round screens, the round's chapter, sounds and music, and opening boards by
// type name. With the shell in the build these go to GameManager; without it
// (board tests, tools) a small stand-in of the board's own answers.
#include <memory>
#include <string>

class ClassicRoundBig;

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
  // Opens the board whose class name is `typeName`; null when it is no board.
  static engine::Component* showBoard(const std::string& typeName);
};
