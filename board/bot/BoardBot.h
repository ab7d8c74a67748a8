#pragma once
// A headless player of the online board for tests and benchmarks, on the shared
// bot driver. It picks a swap that makes a line from the settled board (the
// choice drawn from its own seeded stream), plays it as a drag of the pointer,
// steps the engine until the board has settled, and checks the board's
// invariants after every settled move; it plays whole rounds with their end
// boards, the special caps, the items of the bar, memory and puzzle rounds.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/bot/BotDriver.h"
#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "engine/core/Handle.h"

class Cap;
class RoundItemBase;
enum class RoundItemType : int;
struct BoardBotGame;

struct BoardBotStats : BotStats {
  long long swapBacks = 0;  // refused swaps played on purpose
};

extern template class BotDriver<BoardBotGame, BoardBotStats>;

class BoardBot : public BotDriver<BoardBotGame, BoardBotStats> {
 public:
  BoardBot(engine::Engine& engine, uint64_t seed);

  // Plays one swap (legal or not) and steps until the board has settled again
  // (or the move has won the round);
  // false, with the reason in error(), when it did not settle within the bound
  // or an invariant failed on the way or at the end.
  bool play(const Swap& s, int maxSteps = 20000);
  // Picks a legal swap and plays it; false when none is left or play failed.
  bool playOne(int maxSteps = 20000);

  // How the bot answers the boards of a round's end, by script.
  struct RoundScript {
    int buys = 1;            // steps offers answered with a buy (then with the close)
    int stepsPerBuy = 5;     // steps one buy adds
    int continues = 1;       // no-move questions answered with continue (then with quit)
    int extraMoves = 60;     // moves allowed beyond the steps (and those bought) before the round must end
    int maxFrames = 400000;  // bound of the whole round
    int itemChance = 0;      // before a move, an item of the bar is used with chance 1 in this (0: never)
  };
  enum class RoundEnd { None, Won, OutOfSteps, NoMove, TimeUp };
  struct RoundReport {
    RoundEnd end = RoundEnd::None;
    int moves = 0;      // settled moves that used a step
    int bought = 0;     // steps bought
    int buyOffers = 0;  // times the steps offer opened
    int noMoveQuestions = 0;
    int star = -1;  // the pending result's stars after a win
    // The moves count found moves, but only special caps, whose taps the bot does not play.
    bool onlySpecialsLeft = false;
    float score = 0.f;
    int itemsUsed = 0;  // items of the bar used
  };
  // Plays the round to its end, answering its boards by script through the
  // controller's operations, and checks after every settled move and at the
  // end: the score rose by the batch formula, the removed count is the sum of
  // the batches, the steps add up, the saved record exists after a save and is
  // gone after the end, one pending result at most, touch off from the win's
  // first frame, and an end within the steps plus the bound. False, with the
  // reason in error(), when a check failed or the round did not end.
  bool playRound(const RoundScript& script, RoundReport& report);
  // Steps until the due moves count has finished; false at the bound.
  bool waitForCount(int maxSteps = 200);
  // Plays the offered hint when it is a swap, else a legal swap drawn as playOne does.
  bool playHint(int maxSteps = 20000);
  // The round's checks after a settled move or a finished count: the hint makes a line, the count
  // is 0 exactly when no colour-cap swap makes a line and no special cap stands, the target counts
  // never fall below 0 nor rise, the blocker counts are the board's, and the saved record holds
  // the board as it stands.
  bool checkRound();
  // Whether exchanging the colours of two colour caps in place makes a line through either.
  bool swapMakesLine(Cap* a, Cap* b) const;
  // Brute force over the board: a colour-cap swap that makes a line, or a special cap.
  bool anyMoveLeft() const;

  // What the bot plays when it has the choice: any line-making swap, or the
  // special caps first (tapped through the pointer at a drawn phase of their turning).
  // In memory rounds the bot recalls the board it was shown (perfect) or, forgetful,
  // finds the second cap of a pair only every other time. In puzzle rounds it plays
  // the swap that brings the two characters closest; in arcade rounds it plays until
  // the time is up.
  // Hint plays the hint of the last moves count whenever it is a swap (as a player who
  // always asks for the hint); MostCaps taps the special caps first and otherwise plays the
  // swap whose lines hold the most pieces (a careful player).
  enum class Policy { AnySwap, SpecialsFirst, Hint, MostCaps };
  enum class Memory { Perfect, Forgetful };
  void setMemory(Memory m) { memory_ = m; }
  void setPolicy(Policy p) { policy_ = p; }
  // The cells of the special caps on the board, in dictionary order.
  std::vector<CapPosition> specialCells() const;
  // Waits a drawn number of frames (0 to 0.5 s) and taps the cell through the pointer;
  // false, with the reason, when the tap started nothing.
  bool tapSpecial(CapPosition cell);
  // Plays a special's tap and steps until the board has settled; false when it did not.
  bool playTap(CapPosition cell, int maxSteps = 20000);
  // Checked every frame of a move: no group of the removal batch that came from a line
  // search holds a blocker or a special.
  bool checkLineGroups();
  // Checked after every settled move: no count-down blocker below 0 nor beyond its start
  // count, the blocker counts are the board's, and every
  // special that was on the board before the move and is gone was the one tapped.
  using SpecialsSeen = std::vector<std::pair<engine::Handle<Cap>, const Cap*>>;
  bool checkPieces(const SpecialsSeen& specialsBefore, const Cap* tapped);
  // Checked once a settled board has been idle for a frame: no grey in the two bottom rows.
  bool checkGreys();
  // Checked every frame: both word arrays are as long as the word, and every letter
  // on a cap is the current word's letter at its index, handed out ('*' in the spawn
  // array) and on no other cap.
  bool checkWord();
  // Checked every frame of a memory round: at most two caps open, every colour an even number of times.
  bool checkMemory();
  // Checked on a settled board: each character stands on its cap's cell.
  bool checkPets();
  // Opens the next cap of a memory turn through the pointer; false when none can be opened.
  bool openMemoryCap();
  // The legal swap after which the two characters stand closest (ties drawn).
  Swap puzzleSwap(const std::vector<Swap>& options);
  // The legal swap that is the last moves count's hint, when the hint is one of `options`.
  bool hintSwap(const std::vector<Swap>& options, Swap& out) const;
  // The pieces the lines of a swap would hold (both pieces' lines, each piece once).
  int linePieces(const Swap& s) const;
  // The specials on the board, for checkPieces.
  SpecialsSeen specialsNow() const;

  // Board items, checked after every settled move once the board has been idle for a frame: a
  // map key exists exactly while its list is not empty, every item listed lives under its own
  // cell, every live item is listed, and a lock cap's cell is its piece's cell.
  bool checkItems();
  // Takes the items' books since the last call: the items cleared that count in this round,
  // and the items that came, by kind. The first call only notes the live items.
  struct ItemChanges {
    int clearedCounting = 0;
    std::map<RoundItemType, int> created;
  };
  ItemChanges itemChanges();
  // Drags a piece off a locked cell (when one has a movable neighbour) and checks that nothing
  // moved; false, with the reason, when the drag started a move.
  bool tryLockedDrag();
  // After a settled move of a round whose special mode adds items: exactly one item of the mode's
  // kind came, or none while no free cell is left (rounds whose blockers add items are not checked).
  bool checkModeItems(const ItemChanges& changes);
  // Whether the bot tries a drag off a locked cell before its next move (drawn only while a cell is locked).
  bool lockedDragDue();

  // Uses one item of the bar as a person does, through the pointer: the bar's cell, a colour row
  // for a colour item, and a tap on a cap lifted above the mask (never one the colour board
  // covers); then waits for the server and for the board to settle. `used` tells whether an
  // item was usable at all. Checks that the counts and uses fell by one exactly when the server
  // agreed, the steps item added its steps and the tapped cell holds the item's piece.
  bool useAnItem(bool& used, int maxSteps = 200000);
  // The bar's books: owned counts and uses never below 0, uses within the item's useNumber,
  // and every count the player's owned number as the server last told it.
  bool checkItemCounts();
  // Steps the items added to the round (the steps item) since the bot was made.
  int stepsFromItems() const { return stepsFromItems_; }

 private:
  bool checkHint();
  bool checkTargets();
  bool checkBlockerCounts();
  bool checkSaveRecord();

  struct ItemSeen {
    engine::Handle<RoundItemBase> item;
    RoundItemType kind;
  };
  std::vector<ItemSeen> itemsSeen_;
  bool itemsNoted_ = false;
  int stepsFromItems_ = 0;

  Policy policy_ = Policy::AnySwap;
  Memory memory_ = Memory::Perfect;
  engine::Handle<Cap> memoryFirst_;
  std::vector<std::pair<int, int>> lastTargets_;
};
