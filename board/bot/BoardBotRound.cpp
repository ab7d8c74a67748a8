// The bot's whole round: moves until the round ends, the end boards answered
// by script, and the round's bookkeeping checked against the batches it saw.
#include <cmath>

#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "app/net/PlayerData.h"
#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"

namespace {
// Counts frames on which a settled board has neither a swap nor a special to play. 2000 such
// frames pass and the next one fails the round; only a tap or a drag sets the count back to 0.
constexpr int kQuestionWaitFrames = 2000;

// Closes a board the round opened (a real board or a stand-in alike).
void closeBoard(const std::string& name) {
  // A name with no object behind it is passed over quietly, so a request can still be answered
  // when its board is already gone.
  if (engine::SceneObject* obj = engine::SceneObject::find(name)) engine::SceneObject::destroyImmediate(obj);
}

// A record counts as present as soon as its text is not empty; the text itself is not read.
bool hasRecord(int round) { return !engine::PreferenceStore::shared().getString(LocalKeys::gameData(round)).empty(); }

// Types whose goal test saves the round when play goes on.
bool savesOnGoingOn(RoundType t) {
  // The default is true, so a type not listed here must have a saved record after a settled move,
  // and playRound fails without one.
  switch (t) {
    case RoundType::Memory:
    case RoundType::Puzzle:
    case RoundType::ActivityMemory:
    case RoundType::ActivityArcade: return false;
    default: return true;
  }
}

// Round types whose target count is the cleared items or the collected coins.
bool countsItemsOrCoins(RoundType t) {
  // For these types playRound compares the target count with its own sums. A type left out goes
  // without that comparison.
  switch (t) {
    case RoundType::Ice:
    case RoundType::Lock:
    case RoundType::LockCap:
    case RoundType::LockLayer3:
    case RoundType::RandomIce:
    case RoundType::RandomLock:
    case RoundType::RandomLockCap:
    case RoundType::RandomLockLayer3:
    case RoundType::CollectCoin: return true;
    default: return false;
  }
}

bool isEndBoard(const std::string& name) {
  // A name added here also needs its RoundEnd in playRound's loop, or the board would be closed
  // there and the round would run on with no end set.
  return name == "BoardRoundGoal" || name == "BoardRoundGameOver" || name == "BoardRoundNoMove" ||
         name == "BoardActivityArcadeRoundTimeup";
}
}  // namespace

// Runs one frame per loop turn: answer new boards, check the books of a board that has just
// settled, start at most one action, step the engine. True means the round ended with its books in
// order, whether won or lost; a failed check stops it with false. The current manager and its
// saveData must exist before the call.
bool BoardBot::playRound(const RoundScript& script, RoundReport& report) {
  report = RoundReport();
  CoreGameManager* gm = CoreGameManager::current();
  GameManager* app = GameManager::current();
  CapMatchData& data = *gm->saveData;
  const int round = data.round;
  // The books are kept as differences from these starting values, so a round may begin with score
  // and removals already on it.
  const int startSteps = data.currentSteps;
  const double startScore = data.score;
  const int startRemoved = data.currentRemovedCount;
  double batchPoints = 0;
  long long removedSum = 0;
  int coinsSum = 0, clearedSum = 0;
  const int startTarget = data.currentTargetCount;
  const bool countsItems = countsItemsOrCoins(gm->roundType());
  itemChanges();
  // Works out the points of a batch a second time from its caps, independently of the score. The
  // lambda writes to locals of this call by reference, so it must be unhooked before they go out
  // of scope.
  gm->batchListener = [&batchPoints, &removedSum, &coinsSum, gm](const std::vector<Cap*>& caps) {
    // Multipliers add up on top of 1: a batch with one X2 and one X3 gets 1 + 2 + 3 = 6, and one
    // without any keeps 1.
    int m = 1, stars = 0;
    for (const Cap* c : caps) {
      if (c->bonusType == CapBonusType::Coin) ++coinsSum;
      if (c->bonusType == CapBonusType::X2) m += 2;
      if (c->bonusType == CapBonusType::X3) m += 3;
      if (c->bonusType == CapBonusType::X5) m += 5;
      if (c->bonusType == CapBonusType::Star) ++stars;
    }
    const int n = static_cast<int>(caps.size());
    batchPoints += CoreGameManager::batchPoints(n, m, stars, gm->saveData->comboTimes);
    removedSum += n;
  };
  // The destructor unhooks the listener on the many early returns too.
  struct Unhook {
    CoreGameManager* gm;
    ~Unhook() {
      // Compared with the living manager first, so a manager that went away during the round is
      // not written through.
      if (CoreGameManager::existing() == gm) gm->batchListener = nullptr;
    }
  } unhook{gm};

  // Points of completed words, counted as they fall due (waiting in letterScore or paid into the score).
  double wordPoints = 0;
  float lastLetterScore = gm->letterScore;
  bool wordScored = false;
  const int itemStepsAtStart = stepsFromItems_;
  // stepsFromItems_ runs on from before this round, so only its growth counts. With 20 steps at
  // the start, 3 moves, 5 bought and none from items, 20 - 3 + 5 + 0 = 22 are due.
  auto stepsDue = [&] { return startSteps - report.moves + report.bought + stepsFromItems_ - itemStepsAtStart; };
  auto checkBooks = [&](double bonus) -> bool {
    // wordPoints holds a word's points from the moment they fall due, so what still waits in
    // letterScore is taken off. From 1000 with batches of 300 and a waiting word of 200, the score
    // must be 1300, and 1500 once the word is paid in.
    const double want = startScore + batchPoints + bonus + wordPoints - gm->letterScore;
    // Half a point of room absorbs rounding but still catches a score that is one point off.
    if (std::fabs(static_cast<double>(data.score) - want) > 0.5)
      return fail("the score is " + std::to_string(data.score) + ", the batches make " + std::to_string(want));
    if (data.currentRemovedCount - startRemoved != removedSum)
      return fail("removed " + std::to_string(data.currentRemovedCount - startRemoved) + ", the batches hold " +
                  std::to_string(removedSum));
    return true;
  };

  // Boards requested before this point are not answered by the loop, which is why the memory start
  // board is handled by hand just below.
  size_t seenBoards = app->boardRequests().size();
  // A memory activity waits for its start board, opened with the round.
  if (gm->roundType() == RoundType::ActivityMemory && engine::SceneObject::find("BoardActivityRoundStartMemory")) {
    closeBoard("BoardActivityRoundStartMemory");
    gm->startMemory();
  }
  int buysLeft = script.buys, continuesLeft = script.continues;
  // Limits moves that cost a step: 20 steps, 5 extra and 2 buys of 5 allow 35. Moves that cost
  // none are held back only by maxFrames.
  const int movesBound = startSteps + script.extraMoves + script.buys * script.stepsPerBuy;
  bool winning = false;
  double winBonus = 0;
  bool saving = false;
  bool justSettled = false;
  int waited = 0;
  // Filled just before a move and read by checkPieces when the board has settled again; tapped
  // goes with it as the one special allowed to vanish.
  SpecialsSeen specialsBefore;
  int idleFrames = 0;
  int memoryPause = 0;
  const Cap* tapped = nullptr;

  auto noteWin = [&] {
    if (winning || !gm->roundWon) return;
    // The win's first frame: touch is off from here on, the steps left and the
    // special caps on the board pay out on top of the batches.
    winning = true;
    // Taken once, while the steps and specials are still there; later frames pay them out and the
    // sum could no longer be made.
    winBonus = static_cast<double>(CoreGameManager::kStepBonus) * stepsDue();
    data.capDic.forEach([&winBonus](const std::string&, const engine::Handle<Cap>& h) {
      // The bonus rises by 100 with the type's number: 300 gives 30000 - 29900 = 100, and 301
      // gives 200.
      if (const Cap* c = h.get(); c && isSpecialCapType(c->type)) winBonus += static_cast<int>(c->type) * 100 - 29900;
    });
  };

  for (int frame = 0; frame < script.maxFrames && report.end == RoundEnd::None; ++frame) {
    // The boards opened since the last look, answered in order.
    const auto& boards = app->boardRequests();
    for (; seenBoards < boards.size(); ++seenBoards) {
      // Held as a copy, so the name stays valid even if answering the board adds requests to the
      // list.
      const std::string name = boards[seenBoards].typeName;
      if (name == "BoardGameOverBuySteps") {
        ++report.buyOffers;
        closeBoard(name);
        if (buysLeft > 0) {
          --buysLeft;
          // The steps go into the data and into report.bought together; with only one of them
          // stepsDue would disagree at the next settled board.
          data.currentSteps += script.stepsPerBuy;
          report.bought += script.stepsPerBuy;
          gm->saveGame();
        } else {
          gm->gameOver();
        }
      } else if (name == "BoardNoMoveConfirm") {
        ++report.noMoveQuestions;
        closeBoard(name);
        const bool arcade = gm->roundType() == RoundType::ActivityArcade;
        // A continue is spent only when a swap exists. Without one the question is answered as if
        // no continue were left, and the round ends.
        if (continuesLeft > 0 && !legalSwaps().empty()) {
          --continuesLeft;
          if (arcade) gm->resumeGame();
        } else if (arcade) {
          gm->doActivityArcadeRoundTimeup();
        } else {
          gm->noMove();
        }
      } else if (name == "BoardActivityRoundStartMemory") {
        closeBoard(name);
        gm->startMemory();
      } else if (isEndBoard(name) && report.end == RoundEnd::None) {
        // The first end board decides, and later ones in the same pass are skipped. A game over in
        // a memory activity is reported as TimeUp, not as OutOfSteps.
        if (name == "BoardRoundGoal") report.end = RoundEnd::Won;
        if (name == "BoardRoundGameOver")
          report.end = gm->roundType() == RoundType::ActivityMemory ? RoundEnd::TimeUp : RoundEnd::OutOfSteps;
        if (name == "BoardRoundNoMove") report.end = RoundEnd::NoMove;
        if (name == "BoardActivityArcadeRoundTimeup") report.end = RoundEnd::TimeUp;
        closeBoard(name);
      }
    }
    if (report.end != RoundEnd::None) break;

    // Memory rounds are played by opening caps, a few frames apart.
    const bool memory = gm->isMemoryRound();
    if (memory) {
      if (!checkMemory()) return false;
      const int open = gm->currentCheckedCapIndexer;
      // One cap is open and no second one is being judged, so the next opening completes a pair.
      // Only that second opening counts as a move.
      const bool firstJudged = open == 1 && gm->currentSelectCap && !gm->currentCheckedCap;
      // The pause counts down only while touch is on, because the test stops at touchEnable
      // otherwise. It is drawn anew, from 2 to 9, whether or not a cap was opened.
      if (gm->touchEnable && --memoryPause <= 0 && ((open == 0 && !gm->currentSelectCap) || firstJudged)) {
        if (openMemoryCap() && firstJudged) ++stats_.moves;
        memoryPause = random_.range(2, 10);
      }
    }
    // A player looks at the board for a moment: the due moves count runs first.
    if (!memory && !winning && settled() && !gm->isAsyncOperating && !gm->needCountMovesLeft) {
      // Set in the frame the board came to rest and cleared here, so these checks run once per
      // settling and not on every idle frame.
      if (justSettled) {
        justSettled = false;
        if (!checkBooks(0)) return false;
        if (data.currentSteps != stepsDue())
          return fail("the steps are " + std::to_string(data.currentSteps) + ", start, moves and buys make " +
                      std::to_string(stepsDue()));
        if (saving && !hasRecord(round)) return fail("no saved record after a settled move that saves");
        if (!checkPieces(specialsBefore, tapped)) return false;
        if (!checkPets()) return false;
        if (!checkBlockerCounts()) return false;
        const ItemChanges changes = itemChanges();
        clearedSum += changes.clearedCounting;
        // Coins come from the batch listener, cleared items from itemChanges. A start of 4 with 3
        // items and 2 coins must show 9.
        if (countsItems && data.currentTargetCount != startTarget + clearedSum + coinsSum)
          return fail("the target count is " + std::to_string(data.currentTargetCount) + ", the cleared items " +
                      std::to_string(clearedSum) + " and coins " + std::to_string(coinsSum) + " make " +
                      std::to_string(startTarget + clearedSum + coinsSum));
        if (!checkModeItems(changes)) return false;
      }
    }
    // A player looks at a settled board for a frame before moving: a grey that
    // reached the bottom leaves by itself in that frame.
    if (!memory && !winning && settled() && !gm->isAsyncOperating && !gm->needCountMovesLeft && idleFrames >= 1) {
      if (!checkGreys()) return false;
      if (!checkItems()) return false;
      if (lockedDragDue() && !tryLockedDrag()) return false;
      // The upper bound is not drawn, so itemChance 4 gives 0 to 3 and an item about one time in
      // four; 0 turns items off.
      if (script.itemChance > 0 && random_.range(0, script.itemChance) == 0) {
        bool used = false;
        if (!useAnItem(used)) return false;
        if (used) {
          ++report.itemsUsed;
          // What the item's own removal cleared belongs to the books; what it created is no move's.
          clearedSum += itemChanges().clearedCounting;
          // Called here so that a win brought by the item is noted before another frame changes
          // the steps or the specials.
          noteWin();
          idleFrames = 0;
          // Skips the engine step, so boards the item opened are answered first. The turn still
          // counts toward maxFrames.
          continue;
        }
      }
      const std::vector<CapPosition> specials = specialCells();
      std::vector<Swap> options = legalSwaps();
      specialsBefore = specialsNow();
      tapped = nullptr;
      const bool specialsFirst = policy_ == Policy::SpecialsFirst || policy_ == Policy::MostCaps;
      // The other policies tap a special only when no swap is left.
      if (!specials.empty() && (specialsFirst || options.empty())) {
        if (report.moves >= movesBound)
          return fail("the round has not ended after " + std::to_string(report.moves) + " moves");
        const CapPosition cell = specials[static_cast<size_t>(random_.range(0, static_cast<int>(specials.size())))];
        tapped = gm->capAt(cell);
        const int stepsBefore = data.currentSteps;
        if (!tapSpecial(cell)) return false;
        ++stats_.moves;
        // A tap counts against the steps only if exactly one was taken, which keeps stepsDue right
        // for taps that cost none.
        if (data.currentSteps == stepsBefore - 1) ++report.moves;
        waited = 0;
      } else if (!options.empty()) {
        if (report.moves >= movesBound)
          return fail("the round has not ended after " + std::to_string(report.moves) + " moves");
        // Drawn under every policy and kept as the fallback: MostCaps stays with it when no option
        // counts above 0.
        Swap s = options[static_cast<size_t>(random_.range(0, static_cast<int>(options.size())))];
        if (gm->roundType() == RoundType::Puzzle) {
          s = puzzleSwap(options);
        } else if (policy_ == Policy::Hint) {
          hintSwap(options, s);
        } else if (policy_ == Policy::MostCaps) {
          // Only a higher count replaces the choice, so among options of 3, 5 and 5 the first 5 is
          // played.
          int most = 0;
          for (const Swap& o : options)
            if (const int n = linePieces(o); n > most) {
              most = n;
              s = o;
            }
        }
        const int movesBefore = data.currentMoveCount;
        const int stepsBefore = data.currentSteps;
        // A special picked up by the drag fires at once (its own tap).
        if (Cap* picked = gm->capAt(s.from); picked && isSpecialCapType(picked->type)) tapped = picked;
        drag(s);
        if (gm->touchEnable) return fail("the drag from " + s.from.ToPosKey() + " started nothing");
        if (data.currentMoveCount != movesBefore) {
          ++stats_.moves;
          if (data.currentSteps == stepsBefore - 1) ++report.moves;
        }
        waited = 0;
      } else if (gm->possibleMoves > 0) {
        report.onlySpecialsLeft = true;
        return fail("only special caps are left to move");
      } else if (++waited > kQuestionWaitFrames) {
        return fail("no swap is left and the no-move question did not come");
      }
    }
    const bool wasSettled = settled();
    engine_.step(step_);
    stats_.seconds += step_;
    // The frame in which the board settles leaves this at 0. The first frame that both begins and
    // ends settled makes it 1, and only then may a move start.
    idleFrames = wasSettled && settled() ? idleFrames + 1 : 0;
    if (!checkLineGroups()) return false;
    // A word scores once, by its length, when its last letter is collected.
    if (data.currentWord.empty()) wordScored = false;
    // Only a rise means new word points. A fall, when the points are paid into the score, is just
    // remembered below so that the next rise is measured from the right level.
    if (gm->letterScore > lastLetterScore) {
      const float due = gm->letterScore - lastLetterScore;
      if (wordScored) return fail("the word " + data.currentWord + " scored twice");
      if (due != static_cast<float>(gm->getWordScore(static_cast<int>(data.playingCharArray.size()))))
        return fail("the word " + data.currentWord + " scored " + std::to_string(due));
      wordScored = true;
      wordPoints += due;
    }
    lastLetterScore = gm->letterScore;
    if (!checkWord()) return false;
    noteWin();
    if (winning && gm->touchEnable) return fail("touch came back during the win");
    if (!winning && !wasSettled && settled()) {
      justSettled = true;
      // seenBoards moves on only at the top of the loop, so a difference here means a board was
      // opened since then and play is not simply going on.
      const bool boardOpened = app->boardRequests().size() != seenBoards;
      // Decided in the settling frame but tested on a later look, after the due move count has
      // run. With no steps or no moves left a record is not demanded.
      saving = !boardOpened && savesOnGoingOn(gm->roundType()) && gm->possibleMoves != 0 && data.currentSteps >= 1;
    }
  }
  if (report.end == RoundEnd::None)
    return fail("the round did not end within " + std::to_string(script.maxFrames) + " frames");

  // The end: the books hold, the saved record is gone, and a win keeps one pending result.
  if (report.end == RoundEnd::Won) {
    // winBonus was fixed in the win's first frame, so this shows that the payout since then
    // brought exactly that sum.
    if (!checkBooks(winBonus)) return false;
    if (data.currentSteps != 0) return fail("steps are left after the win");
    if (gm->roundType() == RoundType::ActivityMemory) {
      if (!app->playerData || !app->playerData->localActivityMemoryRoundDatas.count(round))
        return fail("the memory activity kept no result");
    } else {
      if (!app->playerData || !app->playerData->localRoundDatas.count(round))
        return fail("the win kept no pending result");
      report.star = app->playerData->localRoundDatas.at(round)->star;
    }
  } else if (!checkBooks(0)) {
    return false;
  }
  if (hasRecord(round)) return fail("the saved record is still there after the round's end");
  report.score = data.score;
  return true;
}
