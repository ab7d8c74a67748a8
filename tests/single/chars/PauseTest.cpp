// The single-player pause board and the return button: the layout per kind of
// round, the clock stopped by the button and started again only by resume, the
// switches stored at once (and read back after a restart of the game), the
// restart of a puzzle round, and the return with its hand-over, the lobby by
// kind and mode, and the snapshot written only for a settled round in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/records/SingleRound.h"
#include "app/scenes/AppScenes.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "single/pause/BoardSingleRoundPause.h"
#include "single/pause/BtnSingleReturn.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleGameScene.h"
#include "single/SingleHud.h"
#include "single/SinglePet.h"
#include "single/SingleSnapshot.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Builds a single-player round, opens the pause board through the scene's return button and checks
// what its buttons change. PausedRound brings the round into play, and its open() presses the
// button and looks the board up by object name. The tests then call the board's click handlers
// directly and read the outcome from GameManager, the round's manager, the preference store and
// the audio log. That state is shared, so a test seeds or clears the values it compares before the
// click. The settled check, which decides whether a return may write a snapshot, is also tested
// without the board.
BoardSingleRoundPause* pauseBoard() {
  engine::SceneObject* o = engine::SceneObject::find("BoardSingleRoundPause");
  return o ? o->getComponent<BoardSingleRoundPause>() : nullptr;
}

BtnSingleReturn* returnButton() {
  engine::SceneObject* o = engine::SceneObject::find("BtnSingleReturn");
  return o ? o->getComponent<BtnSingleReturn>() : nullptr;
}

int taps() {
  // Held in a local so that begin and end belong to one list, even if clips() returns by value.
  const auto clips = engine::AudioLog::clips();
  return static_cast<int>(std::count(clips.begin(), clips.end(), "Audio/tap_button"));
}

float yOf(const engine::Handle<engine::Button>& b) { return b->transform().localPosition().y; }
bool shown(const engine::Handle<engine::Button>& b) { return b->object().activeSelf(); }

// Reads the raw snapshot text under the key for kind and mode. The tests take an empty result to
// mean that no snapshot is stored, and compare whole texts to prove that one was left untouched.
std::string stored(SingleRoundType kind, SingleGameMode mode) {
  return engine::PreferenceStore::shared().getString(SingleSnapshot::key(kind, mode));
}

// Clears eight keys, four kinds in two modes. Memory has no entry here, and the memory test looks
// under the Classic key instead.
void clearSnapshots() {
  for (auto kind :
       {SingleRoundType::Classic, SingleRoundType::Survival, SingleRoundType::Arcade, SingleRoundType::Puzzle})
    for (auto mode : {SingleGameMode::Single, SingleGameMode::Activity})
      GameManager::current()->clearSingleRoundData(kind, mode);
}

// A round of `kind` whose first fill has settled; the row kind is the fixture's (a memory
// row keeps the run's kind in the record).
struct Scenes {
  // The scene registry is shared by the whole process, so the registrations are tied to this
  // object's lifetime and do not leak into the next test.
  Scenes() { AppScenes::registerAll(); }
  ~Scenes() { engine::SceneRegistry::shared().clear(); }
};

struct PausedRound {
  // Declared before scenes, so the harness is built before the scenes are registered and destroyed
  // after the registry is cleared. Swapping the two members would reverse both orders.
  SingleHarness h;
  Scenes scenes;
  explicit PausedRound(SingleRoundType kind, SingleGameMode mode = SingleGameMode::Single,
                       SingleHarness::Device device = SingleHarness::Device::Fresh)
      : h(device) {
    SingleFixture f;
    // A puzzle round is prepared and started as a Classic one and converted below, after
    // startGame(). The other kinds go into the fixture as they are.
    f.kind = kind == SingleRoundType::Puzzle ? SingleRoundType::Classic : kind;
    h.prepareRound(f, 7);
    // Has to come before startGame(): with Device::Same the stored preferences outlive the
    // previous round, and an old snapshot could be mistaken for one written by this round.
    clearSnapshots();
    GameManager::current()->currentSingleRoundData->gameMode = mode;
    h.gm().startGame();
    if (kind == SingleRoundType::Puzzle) {
      // The row becomes a puzzle row; the record keeps what a puzzle round keeps.
      auto row = std::make_shared<SingleRound>(*h.gm().currentSingleRound);
      // The change is made on a copy of the row, so the row object that the round started with
      // keeps its kind.
      row->roundType = SingleRoundType::Puzzle;
      h.gm().currentSingleRound = row;
      // Row and record must name the same kind. Both are switched before the wait for the first
      // fill, so the round settles as a puzzle and its snapshot is looked up under the puzzle key.
      h.gm().saveData->roundType = SingleRoundType::Puzzle;
    }
    // A memory round skips this wait, so tests of that kind must not count on a settled board.
    if (kind != SingleRoundType::Memory) {
      EXPECT_TRUE(h.runUntilIdle());
    }
    h.steps(110);  // the start banner has closed
  }
  SingleGameManager& gm() { return h.gm(); }
  // Needs the return button to be in the scene. The step after the press lets the board appear
  // before it is looked up; the result is null if it did not. Because exactly one step has passed,
  // the panel's slide is still running when the caller gets the board.
  BoardSingleRoundPause* open() {
    // The scene's return button, pressed as a tap would.
    returnButton()->closeBtn->press();
    h.steps(1);
    return pauseBoard();
  }
};
}  // namespace

// Puzzle is the odd one out with three buttons 100 apart: resume above restart, return below it.
// The other kinds hide restart and put resume at 130 and return at 30, which keeps the same
// spacing. Memory shares that layout, but its return button cannot be tapped.
TEST(SinglePauseTest, TheLayoutOfEachKindOfRound) {
  struct Case {
    SingleRoundType kind;
    bool restart;
    bool returnTappable;
    bool puzzleText;
  } cases[] = {{SingleRoundType::Classic, false, true, false},
               {SingleRoundType::Survival, false, true, false},
               {SingleRoundType::Arcade, false, true, false},
               {SingleRoundType::Puzzle, true, true, true},
               {SingleRoundType::Memory, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    PausedRound r(c.kind);
    BoardSingleRoundPause* board = r.open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(r.gm().boardsOpened.back(), "BoardSingleRoundPause");
    EXPECT_EQ(shown(board->restartButton_), c.restart);
    EXPECT_EQ(board->returnButton_->interactable(), c.returnTappable);
    EXPECT_TRUE(shown(board->resumeButton_));
    const std::string label = board->returnButton_->object().getComponentInChildren<engine::Text>()->text();
    if (c.puzzleText) {
      EXPECT_EQ(label, "退出游戏");
      EXPECT_FLOAT_EQ(yOf(board->resumeButton_), yOf(board->restartButton_) + 100.f);
      EXPECT_FLOAT_EQ(yOf(board->returnButton_), yOf(board->restartButton_) - 100.f);
    } else {
      EXPECT_NE(label, "退出游戏");
      EXPECT_FLOAT_EQ(yOf(board->resumeButton_), 130.f);
      EXPECT_FLOAT_EQ(yOf(board->returnButton_), 30.f);
    }
    // The panel comes down to y 0 in 0.2 s.
    engine::Transform& panel = board->board_->transform();
    // Three samples of one slide: one step after the press, six steps after it, and thirteen steps
    // after it. The first two must be above 0 and the last exactly 0, so a panel that jumps into
    // place at once fails as well as one that arrives late.
    EXPECT_GT(panel.localPosition().y, 0.f);
    r.h.steps(5);
    EXPECT_GT(panel.localPosition().y, 0.f);
    r.h.steps(7);
    EXPECT_FLOAT_EQ(panel.localPosition().y, 0.f);
  }
}

// Arcade is the clocked case, where opening the board stops the count. In the Classic case the
// same press leaves a running clock alone.
TEST(SinglePauseTest, TheButtonPausesTheClockAndOnlyResumeStartsItAgain) {
  struct Case {
    SingleRoundType kind;
    bool clocked;
  } cases[] = {{SingleRoundType::Arcade, true}, {SingleRoundType::Classic, false}};
  for (const Case& c : cases) {
    PausedRound r(c.kind);
    SingleTimeText* clock = r.gm().singleTimeText.get();
    // Started by hand in both cases, so that a clock found stopped after open() was stopped by the
    // button and not simply never started.
    clock->startCountTime();
    // Cleared before the board opens, which makes the tap counts exact: one for the return button,
    // two once resume has been clicked.
    engine::AudioLog::clear();
    BoardSingleRoundPause* board = r.open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(clock->isCounting(), !c.clocked);
    EXPECT_EQ(taps(), 1);
    // Time passing with the board open must not restart the clock, so the same value is expected
    // after 20 more steps.
    r.h.steps(20);
    EXPECT_EQ(clock->isCounting(), !c.clocked);
    board->ResumeClick();
    r.h.steps(1);
    EXPECT_TRUE(clock->isCounting());
    EXPECT_EQ(pauseBoard(), nullptr);
    EXPECT_EQ(taps(), 2);
  }
}

TEST(SinglePauseTest, SwitchesAreStoredAtOnceWithoutASoundAndSurviveARestart) {
  {
    // The inner scopes matter: this round must be destroyed before the next one is built on the
    // same device, otherwise there would be no restart to read the settings back.
    PausedRound r(SingleRoundType::Classic);
    BoardSingleRoundPause* board = r.open();
    EXPECT_TRUE(shown(board->musicOnButton_));
    EXPECT_FALSE(shown(board->musicOffButton_));
    EXPECT_TRUE(shown(board->soundEffectOnButton_));
    engine::AudioLog::clear();
    // The "on" button is the one shown while the music is on, and clicking it turns the music off.
    // The two buttons then trade places, and musicOffClick() goes the other way.
    board->musicOnClick();
    board->soundEffectOnClick();
    EXPECT_FALSE(shown(board->musicOnButton_));
    EXPECT_TRUE(shown(board->musicOffButton_));
    EXPECT_TRUE(shown(board->soundEffectOffButton_));
    EXPECT_EQ(taps(), 0);
    EXPECT_EQ(GameManager::current()->localSettingsData->music, SoundState::Off);
    // Sound effects go back on while music stays off. The two settings now differ, so the next
    // start would show it if one were stored in place of the other.
    board->soundEffectOffClick();
    EXPECT_EQ(GameManager::current()->localSettingsData->soundEffect, SoundState::On);
  }
  {
    // A new start of the game reads the stored settings.
    PausedRound r(SingleRoundType::Classic, SingleGameMode::Single, SingleHarness::Device::Same);
    EXPECT_EQ(GameManager::current()->localSettingsData->music, SoundState::Off);
    BoardSingleRoundPause* board = r.open();
    EXPECT_FALSE(shown(board->musicOnButton_));
    EXPECT_TRUE(shown(board->musicOffButton_));
    EXPECT_TRUE(shown(board->soundEffectOnButton_));
    board->musicOffClick();
    EXPECT_EQ(GameManager::current()->localSettingsData->music, SoundState::On);
  }
  // A third start proves that switching back on is stored too, and not just the change to off.
  PausedRound r(SingleRoundType::Classic, SingleGameMode::Single, SingleHarness::Device::Same);
  EXPECT_EQ(GameManager::current()->localSettingsData->music, SoundState::On);
}

TEST(SinglePauseTest, RestartSetsThePuzzleRoundUpAgainAndIsRefusedElsewhere) {
  for (auto kind : {SingleRoundType::Puzzle, SingleRoundType::Classic}) {
    PausedRound r(kind);
    GameManager* game = GameManager::current();
    // Every value seeded here differs from what a restart writes, so a change is visible. For the
    // puzzle the record's round 4 replaces the 9, Hard becomes Easy, the loading flag drops and
    // the scene level moves to SingleGame. For Classic the handler must leave all of them as
    // seeded.
    r.gm().saveData->round = 4;
    game->currentSingleRoundData->round = 9;
    game->currentSingleRoundData->difficulty = SingleRoundDifficulty::Hard;
    game->isLoadingSingleData = true;
    game->setCurrentSceneLevel(NSSceneType::PuzzleCommunity);
    BoardSingleRoundPause* board = r.open();
    board->RestartClick();
    const bool puzzle = kind == SingleRoundType::Puzzle;
    EXPECT_EQ(game->CurrentSceneLevel(), puzzle ? NSSceneType::SingleGame : NSSceneType::PuzzleCommunity);
    EXPECT_EQ(game->currentSingleRoundData->round, puzzle ? 4 : 9);
    EXPECT_EQ(game->currentSingleRoundData->roundType, puzzle ? SingleRoundType::Puzzle : SingleRoundType::Classic);
    EXPECT_EQ(game->currentSingleRoundData->difficulty,
              puzzle ? SingleRoundDifficulty::Easy : SingleRoundDifficulty::Hard);
    EXPECT_EQ(game->isLoadingSingleData, !puzzle);
    // After a puzzle restart no snapshot may remain, or the old board could be picked up in place
    // of a new one. In the Classic pass this key was already cleared when the round was built.
    EXPECT_EQ(stored(SingleRoundType::Puzzle, SingleGameMode::Single), "");
  }
}

// Activity mode leads to Community whatever the kind in these rows. In Single mode Classic and
// Survival lead to SingleCommunity and Puzzle to PuzzleCommunity. The snapshot is filed under both
// kind and mode, so it is read back with the same pair.
TEST(SinglePauseTest, ReturnHandsOverAndLoadsTheLobbyOfTheKindAndMode) {
  struct Case {
    SingleRoundType kind;
    SingleGameMode mode;
    NSSceneType lobby;
    SingleRoundType snapshotKind;
  } cases[] = {
      {SingleRoundType::Classic, SingleGameMode::Single, NSSceneType::SingleCommunity, SingleRoundType::Classic},
      {SingleRoundType::Classic, SingleGameMode::Activity, NSSceneType::Community, SingleRoundType::Classic},
      {SingleRoundType::Survival, SingleGameMode::Single, NSSceneType::SingleCommunity, SingleRoundType::Survival},
      {SingleRoundType::Arcade, SingleGameMode::Activity, NSSceneType::Community, SingleRoundType::Arcade},
      {SingleRoundType::Puzzle, SingleGameMode::Single, NSSceneType::PuzzleCommunity, SingleRoundType::Puzzle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.mode));
    PausedRound r(c.kind, c.mode);
    GameManager* game = GameManager::current();
    // Seeded with non-default values, because the hand-over has to reset the round to 0 and drop
    // the memory flag.
    game->gameRound = 12;
    game->isSingleMemory = true;
    game->setCurrentSceneLevel(NSSceneType::SingleGame);
    // A settled board in play whose snapshot differs from the one its first fill wrote.
    r.gm().saveData->currentMoveCount = 3;
    r.open()->ReturnClick();
    EXPECT_EQ(game->gameRound, 0);
    EXPECT_FALSE(game->isSingleMemory);
    EXPECT_EQ(game->CurrentSceneLevel(), c.lobby);
    const std::string text = stored(c.snapshotKind, c.mode);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("\"currentMoveCount\":3"), std::string::npos);
  }
}

TEST(SinglePauseTest, ReturnFromAMemoryRoundIsRefusedWithAMessage) {
  PausedRound r(SingleRoundType::Memory);
  GameManager* game = GameManager::current();
  game->gameRound = 12;
  game->setCurrentSceneLevel(NSSceneType::SingleGame);
  // The handler is called directly because the memory layout makes the button non-interactable.
  // The refusal therefore has to sit in the handler itself: round 12 and the scene level stay,
  // nothing is stored and the pause board remains open under the message.
  r.open()->ReturnClick();
  EXPECT_EQ(game->gameRound, 12);
  EXPECT_EQ(game->CurrentSceneLevel(), NSSceneType::SingleGame);
  EXPECT_EQ(stored(SingleRoundType::Classic, SingleGameMode::Single), "");
  engine::SceneObject* toast = engine::SceneObject::find("BoardCommonFloatMessage");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->getComponent<BoardCommonFloatMessage>()->message(), "关卡不存在");
  EXPECT_NE(pauseBoard(), nullptr);
}

TEST(SinglePauseTest, ReturnKeepsTheLastSettledSnapshotDuringACascadeAndAfterAnEnd) {
  struct Case {
    const char* name;
    void (*unsettle)(SingleHarness&);
    bool snapshotKept;  // false: the end deleted it and it stays deleted
  } cases[] = {
      {"cascade", [](SingleHarness& h) { h.gm().checkSameCap(h.at(2, 7)); }, true},
      {"swap",
       [](SingleHarness& h) {
         // The two cells are vertical neighbours, since rows in one column are 2 apart. Two steps
         // leave the swap under way, so the return meets a board in motion.
         h.gm().swapCapPos(h.at(4, 5), h.at(4, 7), true);
         h.steps(2);
       },
       true},
      {"noMove", [](SingleHarness& h) { h.gm().noMove(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PausedRound r(SingleRoundType::Classic);
    // Three reds on one diagonal, x rising by 1 as y falls by 1. The cascade case starts the match
    // from the middle one.
    r.h.lay({{1, 8, CapType::Red}, {2, 7, CapType::Red}, {3, 6, CapType::Red}});
    // Saved while still settled, and before the round is disturbed. The text read next is the
    // reference: a return that wrote the unsettled board would change it.
    r.gm().saveGame();
    const std::string settled = stored(SingleRoundType::Classic, SingleGameMode::Single);
    ASSERT_FALSE(settled.empty());
    c.unsettle(r.h);
    EXPECT_FALSE(r.gm().isSettledInPlay());
    BoardSingleRoundPause* board = r.open();
    board->ReturnClick();
    EXPECT_EQ(GameManager::current()->CurrentSceneLevel(), NSSceneType::SingleCommunity);
    // The return itself goes ahead in all three cases. What differs is the store: cascade and swap
    // keep the earlier text unchanged, while noMove has already deleted it and the return must not
    // write it again.
    EXPECT_EQ(stored(SingleRoundType::Classic, SingleGameMode::Single), c.snapshotKept ? settled : "");
  }
}

TEST(SinglePauseTest, TheSettledTestRefusesEveryUnsettledBoard) {
  struct Case {
    const char* name;
    void (*change)(SingleGameManager&);
  } cases[] = {
      {"touchOff", [](SingleGameManager& gm) { gm.touchEnable = false; }},
      {"combo", [](SingleGameManager& gm) { gm.saveData->comboTimes = 1; }},
      {"special", [](SingleGameManager& gm) { gm.isSpecialMatching = true; }},
      {"hole",
       [](SingleGameManager& gm) {
         gm.removeSafeDic({3, 6});
       }},
      {"marked",
       [](SingleGameManager& gm) {
         gm.capAt({3, 6})->state = GameCharacterState::CapWillFlip;
       }},
      {"aboveTheBoard",
       [](SingleGameManager& gm) {
         // Moves the cap from (3,6) to row 16, above the playing rows. One entry leaves the
         // dictionary and one enters, so a test that merely counted caps would not notice.
         SingleCap* c = gm.capAt({3, 6});
         gm.removeSafeDic({3, 6});
         c->setCapPosition({3, 16});
         gm.addSafeDic({3, 16}, c);
       }},
      {"ended", [](SingleGameManager& gm) { gm.arcadeRoundTimeup(); }},
  };
  for (const Case& c : cases) {
    PausedRound r(SingleRoundType::Classic);
    // The control: the untouched round must pass first, so that the refusal below can come from
    // nothing but the one change. Each case gets a round of its own for the same reason.
    EXPECT_TRUE(r.gm().isSettledInPlay());
    c.change(r.gm());
    EXPECT_FALSE(r.gm().isSettledInPlay()) << c.name;
  }
}

TEST(SinglePauseTest, RestartLoadsTheSamePuzzleRoundAnewWithItsCharacters) {
  PausedRound r(SingleRoundType::Puzzle);
  r.gm().saveData->round = 2;
  // Remembered before the restart, because the wait below recognises the new round by its manager
  // being a different object from this one.
  SingleGameManager* old = &r.gm();
  r.open()->RestartClick();
  ASSERT_TRUE(r.h.engine().runUntil(
      [old] { return SingleGameManager::existing() && SingleGameManager::existing() != old; }, 50, kStep));
  SingleGameManager* fresh = SingleGameManager::existing();
  r.h.steps(2);  // the scene's controller starts the round
  EXPECT_EQ(r.h.engine().activeScene(), SingleGameScene::kSceneNumber);
  // The new manager was built from scratch, so the 2 can have reached it only through the data
  // handed over by the restart.
  EXPECT_EQ(fresh->saveData->round, 2);
  EXPECT_EQ(fresh->rowType(), SingleRoundType::Puzzle) << fresh->setupError();
  // The characters arrive some time after the round starts, hence the long wait. The further 60
  // steps let them come to rest, as the loop expects them Idle and standing on a cap.
  ASSERT_TRUE(r.h.engine().runUntil([fresh] { return fresh->saveData->pets.size() == 2; }, 3000, kStep));
  r.h.steps(60);
  for (auto& pet : fresh->saveData->pets) {
    ASSERT_NE(pet.get(), nullptr);
    EXPECT_NE(pet->onCap.get(), nullptr);
    EXPECT_EQ(pet->currentState, MCRoleState::Idle);
  }
}

TEST(SinglePauseTest, ReturnLoadsTheSingleLobbySceneAndHelpOpensTheHelpBoard) {
  {
    PausedRound r(SingleRoundType::Classic);
    BoardSingleRoundPause* board = r.open();
    // Help opens on top and leaves the pause board in place, so the return can still be clicked
    // afterwards.
    board->helpClick();
    r.h.steps(1);
    EXPECT_NE(engine::SceneObject::find("BoardHelp"), nullptr);
    EXPECT_NE(pauseBoard(), nullptr);
    board->ReturnClick();
    // Here the scene change is carried through rather than read from the stored scene level. Once
    // the lobby is active, the round's manager must be gone.
    r.h.steps(3);
    EXPECT_EQ(r.h.engine().activeScene(), static_cast<int>(NSSceneType::SingleCommunity));
    EXPECT_EQ(SingleGameManager::existing(), nullptr);
  }
}
