#pragma once
// The arcade and memory activities driven headless as a person plays them,
// on top of the round loop: the lobby's activity button, the lobby board and
// its open-time task, the start board, the token flight into the board game,
// the round played (by the board bot against the arcade clock; by opening
// pairs by their colours, read from the board model, in a memory round), the
// end banner and the activity's result board, and the way back to the lobby
// board. Shared by the end-to-end test and the benchmark of the arcade loop.
#include "tests/rounds/support/RoundLoop.h"

class BoardActivityArcadeRound;
class BoardActivityArcadeRoundScore;
class BoardActivityMemoryRound;
class BoardActivityRoundOver;

namespace activityloop {

class ActivityLoop {
 public:
  // Fixed steps the bot waits for one move to settle.
  static constexpr int MoveSteps = 300;
  // Game time an arcade round may take at most before the loop gives up.
  static constexpr double MaxRoundSeconds = 1200.0;

  ActivityLoop(roundloop::RoundLoop& loop, GameManager* gm) : loop_(loop), gm_(gm) {}

  // Taps the lobby's button of that name; the lobby board that opens once its open-time task
  // has ended, or null.
  BoardActivityArcadeRound* openArcade();
  BoardActivityMemoryRound* openMemory();
  // The open lobby board once its open-time task has ended (after a return to the lobby), or null.
  BoardActivityArcadeRound* arcadeBoard();
  BoardActivityMemoryRound* memoryBoard();

  // Play on the arcade lobby board, `boosters` toggles armed on the start board, new game; true
  // once the board game plays the round.
  bool startArcade(int boosters);
  // Moves by the bot until the time-up banner; false when it never came.
  bool playArcade(BoardBot& bot, int maxMoves = 2000);
  // The score board once its upload has ended, or null.
  BoardActivityArcadeRoundScore* arcadeScore();

  // The new round's node on the map, its start board and new game, the intro's OK; true once
  // the caps are face down and the board takes taps.
  bool startMemory(int roundId);
  // Opens pairs of one colour until the round ends; false when no end banner came.
  bool playMemory(int maxPairs = 40);
  // The result board once its return button shows, or null.
  BoardActivityRoundOver* memoryResult();

  roundloop::RoundLoop& loop() { return loop_; }

 private:
  template <class Board>
  Board* lobbyBoard();
  bool tapLobbyButton(const char* name);

  roundloop::RoundLoop& loop_;
  GameManager* gm_;
};

}  // namespace activityloop
