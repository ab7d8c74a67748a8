// The puzzle chapter map and the round chooser in the application with its
// scenes: the chapter the map opens on, the page moves by arrow and by swipe
// (the ends, swipes refused while a page moves, two quick arrow taps, the
// swipe angles), the lobby button and the map's buttons, the entries' states
// and star tints, a locked entry that does nothing and an open one that starts
// its round.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/records/LocalRecords.h"
#include "app/records/RoundChapters.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "single/puzzle/BoardPuzzleRoundRank.h"
#include "single/puzzle/BoardSinglePuzzleBigRound.h"
#include "single/puzzle/BoardSinglePuzzleBigRoundChoose.h"
#include "single/puzzle/BtnPuzzle.h"
#include "support/RoundsTestSupport.h"

namespace {

using Map = BoardSinglePuzzleBigRound;
using Entry = BoardSinglePuzzleBigRoundChooseRoundItem;

// The tests put a player into the game manager first and show a board second, because the board
// takes its chapter, star total and entry states from that player. Time then passes through frames
// and timed advances, so page moves, board closings and scene changes are checked after the step
// that completes them.
class PuzzleMapTest : public roundstest::RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    scriptServer();
    // The audio log is static, so sounds from set-up or an earlier test would otherwise end up in
    // the exact clip lists compared below.
    engine::AudioLog::clear();
  }
  // A player who has passed `round` puzzle rounds, with a star record for each round of `stars`.
  PlayerData& puzzlePlayer(int round, const std::vector<std::pair<int, int>>& stars = {}) {
    auto p = std::make_shared<PlayerData>();
    p->setId(9);
    // The rounds passed and the star records are set independently, so a test can build a passed
    // round that has no record.
    p->puzzleRound = round;
    p->puzzleStars = 0;
    for (auto [r, s] : stars) {
      auto d = std::make_shared<RoundData>();
      d->round = r;
      d->star = s;
      // List each round once in `stars`: a repeated round would keep just its last record, while
      // the total below would add both star counts.
      p->puzzleRoundDatas.insert_or_assign(r, d);
      p->puzzleStars += s;
    }
    gm_->playerData = p;
    return *p;
  }
  Map* openMap() {
    Map* m = gm_->canvas()->show<Map>();
    frame();
    return m;
  }
  // A page left of the view rests at -800, the current one at 0 and one to the right at 800, so
  // this list shows the whole layout at once.
  static std::vector<float> pageXs(const Map& m) {
    std::vector<float> xs;
    for (int i = 0; i < m.maxCount; ++i) xs.push_back(m.page(i)->transform().localPosition().x);
    return xs;
  }
  static bool shown(const engine::Handle<engine::Button>& b) { return b->object().activeSelf(); }
  // Both images are checked, since a chapter number with its open and closed pictures enabled
  // together would look wrong yet pass a test of one of them.
  static bool lit(const Map& m, int i) {
    return m.roundNumsOpenImages[static_cast<size_t>(i)]->enabled() &&
           !m.roundNumsCloseImages[static_cast<size_t>(i)]->enabled();
  }
  BoardSinglePuzzleBigRoundChoose* chooser() const { return board<BoardSinglePuzzleBigRoundChoose>(); }
  // A swipe through the event system from the screen's middle, `degrees` off straight up (to the right).
  void swipe(float degrees, float length = 200.f) {
    // The angle is measured from the vertical, so the sine goes to x and the cosine to y: 90
    // degrees with length 200 ends at (680, 320), and -90 at (280, 320).
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    const engine::Vector2 from{480.f, 320.f};
    engine::EventSystem::shared().drag(from, {from.x + length * std::sin(a), from.y + length * std::cos(a)});
  }
};

TEST_F(PuzzleMapTest, TheMapOpensOnTheChapterOfTheLastRoundPassed) {
  const auto chapters = NSEntityFactory::createBySource<PuzzleRoundBig>(PuzzleRoundBig::Source);
  ASSERT_EQ(chapters.size(), 3u);
  // With five rounds to a chapter, 5 and 6 fall on either side of a boundary. The last round
  // passed decides, not the next one to play: 5 still gives index 0 although round 6 belongs to
  // the second chapter. Counts past round 15 stay on the last index, and zero or negative counts
  // give the first.
  struct Case {
    int puzzleRound, index;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {15, 2}, {16, 2}, {400, 2}, {-99, 0}};
  for (const Case& c : cases) EXPECT_EQ(Map::startIndex(chapters, c.puzzleRound), c.index) << c.puzzleRound;
  // Without chapters the result is still 0, so an index from here needs its own check against an
  // empty list.
  EXPECT_EQ(Map::startIndex({}, 3), 0);
  // Pages before the opened one start at -800 and later ones at 800, and an arrow is hidden at the
  // end where it has no page to go to. Ten rounds passed open the middle page, with both arrows.
  struct Opened {
    int puzzleRound;
    std::vector<float> xs;
    bool last, next;
  } opened[] = {{0, {0.f, 800.f, 800.f}, false, true},
                {10, {-800.f, 0.f, 800.f}, true, true},
                {99, {-800.f, -800.f, 0.f}, true, false}};
  for (const Opened& o : opened) {
    SCOPED_TRACE(o.puzzleRound);
    // The two records add up to 4 stars in each case, so the total on the map is seen to come from
    // the player and not from the rounds passed.
    puzzlePlayer(o.puzzleRound, {{1, 3}, {2, 1}});
    Map* m = openMap();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->maxCount, 3);
    EXPECT_EQ(pageXs(*m), o.xs);
    EXPECT_EQ(shown(m->lastButton_), o.last);
    EXPECT_EQ(shown(m->nextButton_), o.next);
    ASSERT_EQ(m->roundNumsOpenImages.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lit(*m, i), i == m->currentIndex) << i;
    EXPECT_EQ(m->puzzleStarsText_->text(), "4");
    // Pages count from 0 and chapter ids from 1, so page 1 carries id 2.
    EXPECT_EQ(m->page(1)->puzzleRoundBig_->id(), 2);
    // The map is closed and given a frame to go, so the next case opens one for its own player.
    m->backClick();
    frame();
  }
}

TEST_F(PuzzleMapTest, ArrowsStepPagesAndSwipesWaitForTheMoveToEnd) {
  puzzlePlayer(0);
  Map* m = openMap();
  ASSERT_NE(m, nullptr);
  m->lastClick();  // at the first page nothing moves
  EXPECT_EQ(m->currentIndex, 0);
  EXPECT_TRUE(m->touchEnable);
  m->nextClick();
  // An arrow move lasts 0.1 s, while a swipe takes 0.5 s, as the swipe test checks.
  EXPECT_FLOAT_EQ(m->duration, 0.1f);
  EXPECT_EQ(m->currentIndex, 1);
  EXPECT_FALSE(m->touchEnable);
  EXPECT_TRUE(shown(m->lastButton_));
  EXPECT_TRUE(lit(*m, 1));
  // A swipe during the move is refused.
  swipe(-90.f);
  // The swipe went left, which would have led to page 2 had it been accepted.
  EXPECT_EQ(m->currentIndex, 1);
  advance(0.12f);
  EXPECT_TRUE(m->touchEnable);
  EXPECT_EQ(pageXs(*m), (std::vector<float>{-800.f, 0.f, 800.f}));
  // Two quick taps move two pages; the swipes come back only when the last page is there.
  m->lastClick();
  // Two frames leave the move back to page 0 unfinished when the next taps come. Arrow taps are
  // accepted during a move, unlike swipes, and the index changes at once, before the pages arrive.
  frame();
  frame();
  m->nextClick();
  EXPECT_EQ(m->currentIndex, 1);
  m->nextClick();
  EXPECT_EQ(m->currentIndex, 2);
  EXPECT_FALSE(shown(m->nextButton_));
  // 0.06 s after the last tap is short of the 0.1 s move, and 0.12 s is past it. An earlier move
  // that ends in between must not give the swipes back.
  advance(0.06f);
  EXPECT_FALSE(m->touchEnable);
  advance(0.06f);
  EXPECT_TRUE(m->touchEnable);
  EXPECT_EQ(pageXs(*m), (std::vector<float>{-800.f, -800.f, 0.f}));
  m->nextShip();  // the last page: nothing
  EXPECT_EQ(m->currentIndex, 2);
  // A refused step must leave this flag on, because no move follows that would turn it on again.
  EXPECT_TRUE(m->touchEnable);
}

TEST_F(PuzzleMapTest, ASwipeGoesByItsAngleOnly) {
  // Both limits belong to the swipe: 20 to 160 degrees goes right and -20 to -160 goes left, while
  // steeper drags up or down have no direction.
  struct Case {
    float degrees;
    Map::ShipDirection direction;
  } cases[] = {
      {0.f, Map::ShipDirection::Unkown},   {15.f, Map::ShipDirection::Unkown},  {19.9f, Map::ShipDirection::Unkown},
      {20.f, Map::ShipDirection::Right},   {90.f, Map::ShipDirection::Right},   {160.f, Map::ShipDirection::Right},
      {161.f, Map::ShipDirection::Unkown}, {180.f, Map::ShipDirection::Unkown}, {-15.f, Map::ShipDirection::Unkown},
      {-20.f, Map::ShipDirection::Left},   {-160.f, Map::ShipDirection::Left},  {-170.f, Map::ShipDirection::Unkown}};
  for (const Case& c : cases) {
    // The angle is worked out in double and rounded to float just at the end point, which keeps
    // the cases at exactly 20 and 160 degrees close to their limits.
    const double a = c.degrees * std::numbers::pi / 180.0;
    // A drag of 3 units and one of 250 must give the same direction, since there is no minimum
    // length.
    for (double length : {3.0, 250.0})
      EXPECT_EQ(Map::shipDirection({100.f, 100.f}, {100.f + static_cast<float>(length * std::sin(a)),
                                                    100.f + static_cast<float>(length * std::cos(a))}),
                c.direction)
          << c.degrees << " " << length;
  }
  // A touch that does not move has no angle and must not turn a page.
  EXPECT_EQ(Map::shipDirection({5.f, 5.f}, {5.f, 5.f}), Map::ShipDirection::Unkown);
  // Six rounds passed open the middle page, which has a neighbour on both sides, so a swipe that
  // is ignored cannot be mistaken for one stopped at an end.
  puzzlePlayer(6);
  Map* m = openMap();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->currentIndex, 1);
  swipe(15.f);
  EXPECT_EQ(m->currentIndex, 1);
  EXPECT_TRUE(m->touchEnable);
  swipe(20.f);  // to the right: the previous page
  EXPECT_EQ(m->currentIndex, 0);
  EXPECT_FLOAT_EQ(m->duration, 0.5f);
  // 0.3 s is inside the 0.5 s move and 0.54 s is beyond it.
  advance(0.3f);
  EXPECT_FALSE(m->touchEnable);
  advance(0.24f);
  EXPECT_TRUE(m->touchEnable);
  swipe(-30.f, 40.f);  // a short one to the left: the next page
  EXPECT_EQ(m->currentIndex, 1);
}

TEST_F(PuzzleMapTest, TheLobbyButtonOpensTheMapAndItsButtonsLeadOn) {
  puzzlePlayer(7);
  gm_->LoadSceneLevel(NSSceneType::PuzzleCommunity);
  frame();
  frame();
  settleQueue();
  auto* btn = board<BtnPuzzle>();
  ASSERT_NE(btn, nullptr);
  ASSERT_NE(btn->button.get(), nullptr);
  // Sounds from loading the scene are dropped, so the list below holds just what the press plays.
  engine::AudioLog::clear();
  btn->button->press();
  frame();
  Map* m = board<Map>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/tap_button"});
  // The ship rocks: 2 degrees in 3 s, and back.
  engine::Transform& ship = m->page(1)->shipImg_->transform();
  advance(1.5f);
  EXPECT_NEAR(ship.localEulerAngles().z, 1.f, 0.05f);
  advance(1.5f);
  EXPECT_NEAR(ship.localEulerAngles().z, 2.f, 0.05f);
  advance(3.f);
  // Near zero the angle may read as 359.99. Adding 180, wrapping at 360 and taking 180 off again
  // turns that into -0.01, which the tolerance accepts.
  EXPECT_NEAR(std::fmod(ship.localEulerAngles().z + 180.f, 360.f) - 180.f, 0.f, 0.05f);
  // The clouds drift left, one unit every 0.03 s, and come back from the right.
  engine::Transform& cloud = m->cloudA_->transform();
  const float x = cloud.localPosition().x;
  advance(0.3f);
  EXPECT_NEAR(cloud.localPosition().x, x - 10.f, 1.f);
  // The cloud is put just past the left edge. In 0.06 s it drifts about two units, so after its
  // jump to the right it is expected near 598.5, with a unit of tolerance for the frame on which
  // it jumps.
  cloud.setLocalPosition({-601.f, cloud.localPosition().y, 0.f});
  advance(0.06f);
  EXPECT_NEAR(cloud.localPosition().x, 598.5f, 1.f);
  // The rank board opens with the scaling open; the play button opens the chooser of the page.
  m->gamecenterButton_->press();
  frame();
  auto* rank = board<BoardPuzzleRoundRank>();
  ASSERT_NE(rank, nullptr);
  rank->closeClick();
  frame();
  m->playButton_->press();
  frame();
  ASSERT_NE(chooser(), nullptr);
  EXPECT_EQ(chooser()->puzzleRoundBig_->id(), 2);
  EXPECT_EQ(chooser()->entryCount(), 5);
  chooser()->closeClick();
  frame();
  EXPECT_EQ(chooser(), nullptr);
  // A page's own button opens that page's chapter even while another page is current: the map is
  // on page 1 and the chooser gets id 3.
  m->page(2)->chooseBigButton_->press();
  frame();
  ASSERT_NE(chooser(), nullptr);
  EXPECT_EQ(chooser()->puzzleRoundBig_->id(), 3);
  chooser()->blackButton_->press();
  m->backButton_->press();
  frame();
  EXPECT_EQ(board<Map>(), nullptr);
  EXPECT_EQ(chooser(), nullptr);
}

// Per entry: state, and the stars shown ("" when hidden, else W/B per star).
std::pair<Entry::State, std::string> look(const Entry& e) {
  // The first star stands for all three here, so the stars are expected to be shown or hidden
  // together.
  if (!e.star1_->object().activeSelf()) return {e.state(), ""};
  std::string s;
  for (const auto* star : {&e.star1_, &e.star2_, &e.star3_}) s += (*star)->color().r > 0.5f ? "W" : "B";
  return {e.state(), s};
}

TEST_F(PuzzleMapTest, EntriesShowPassedNextOrLockedWithTheRecordsStars) {
  using S = Entry::State;
  // A round up to the number passed is Passed, the one after it Next and the rest Locked; without
  // player data even round 1 is Locked. A record of 0 stars shows three dark stars, whereas a
  // passed round without a record shows none.
  struct Case {
    const char* name;
    bool player;
    int puzzleRound;
    int chapter;
    std::vector<std::pair<S, std::string>> entries;
  } cases[] = {
      {"a new player", true, 0, 1, {{S::Next, ""}, {S::Locked, ""}, {S::Locked, ""}, {S::Locked, ""}, {S::Locked, ""}}},
      {"records of 3, 2, 1, 0 stars and none",
       true,
       5,
       1,
       {{S::Passed, "WWW"}, {S::Passed, "WWB"}, {S::Passed, "WBB"}, {S::Passed, "BBB"}, {S::Passed, ""}}},
      {"the round after a chapter's last",
       true,
       5,
       2,
       {{S::Next, ""}, {S::Locked, ""}, {S::Locked, ""}, {S::Locked, ""}, {S::Locked, ""}}},
      {"no player data",
       false,
       0,
       1,
       {{S::Locked, ""}, {S::Locked, ""}, {S::Locked, ""}, {S::Locked, ""}, {S::Locked, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new player also gets these records, so a record of round 1 must stay unseen while that
    // round is not yet passed.
    if (c.player)
      puzzlePlayer(c.puzzleRound, {{1, 3}, {2, 2}, {3, 1}, {4, 0}});
    else
      gm_->playerData.reset();
    auto* ch = gm_->canvas()->show<BoardSinglePuzzleBigRoundChoose>();
    ASSERT_NE(ch, nullptr);
    // The entries are there as soon as the chapter is loaded; no frame is needed before they are
    // counted.
    ch->LoadData(NSEntityFactory::create<PuzzleRoundBig>(c.chapter, PuzzleRoundBig::Source));
    ASSERT_EQ(ch->entryCount(), static_cast<int>(c.entries.size()));
    for (int i = 0; i < ch->entryCount(); ++i) {
      const Entry& e = *ch->entry(i);
      // Round numbers run on through the chapters: the first entry of chapter 2 is (2 - 1) * 5 + 0
      // + 1 = 6.
      EXPECT_EQ(e.roundTxt_->text(), std::to_string((c.chapter - 1) * 5 + i + 1));
      EXPECT_EQ(look(e), c.entries[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(e.lockImg_->object().activeSelf(), e.state() == S::Locked) << i;
      EXPECT_EQ(e.unLockImg_->object().activeSelf(), e.state() != S::Locked) << i;
      EXPECT_EQ(e.roundData != nullptr, !look(e).second.empty()) << i;
    }
    ch->closeClick();
    frame();
  }
}

TEST_F(PuzzleMapTest, ALockedEntryDoesNothingAndAnOpenOneStartsItsRound) {
  puzzlePlayer(5, {{1, 3}});
  gm_->currentSingleRoundData = std::make_shared<SingleRoundData>();
  // Round 33 and the loading flag are markers: starting a round overwrites both, so finding them
  // unchanged proves that nothing started.
  gm_->currentSingleRoundData->round = 33;
  gm_->isLoadingSingleData = true;
  auto* ch = gm_->canvas()->show<BoardSinglePuzzleBigRoundChoose>();
  ch->LoadData(NSEntityFactory::create<PuzzleRoundBig>(2, PuzzleRoundBig::Source));
  // With five rounds passed, round 6 is next, so the second entry of chapter 2, round 7, is
  // locked.
  Entry* locked = ch->entry(1);
  ASSERT_EQ(locked->state(), Entry::State::Locked);
  engine::AudioLog::clear();
  locked->enterGameButton_->press();
  // A scene change needs frames to take effect, so both pass before the chooser is checked to be
  // still there.
  frame();
  frame();
  EXPECT_TRUE(engine::AudioLog::clips().empty());
  EXPECT_EQ(gm_->currentSingleRoundData->round, 33);
  EXPECT_TRUE(gm_->isLoadingSingleData);
  EXPECT_NE(board<BoardSinglePuzzleBigRoundChoose>(), nullptr);
  // Passed and next entries start their round.
  for (int i : {0, 1}) {
    auto* c = gm_->canvas()->show<BoardSinglePuzzleBigRoundChoose>();
    // The first pass loads chapter 1, whose round 1 is passed; the second loads chapter 2, whose
    // round 6 is next.
    c->LoadData(NSEntityFactory::create<PuzzleRoundBig>(1 + i, PuzzleRoundBig::Source));
    Entry* open = c->entry(0);
    ASSERT_NE(open->state(), Entry::State::Locked);
    gm_->isLoadingSingleData = true;
    engine::AudioLog::clear();
    open->enterGameClick();
    EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/tap_button"});
    // The run is read after the click, as a reference taken earlier could point to a record that
    // the start has replaced.
    const SingleRoundData& run = *gm_->currentSingleRoundData;
    EXPECT_EQ(run.round, i == 0 ? 1 : 6);
    EXPECT_EQ(run.roundType, SingleRoundType::Puzzle);
    EXPECT_EQ(run.difficulty, SingleRoundDifficulty::Easy);
    EXPECT_EQ(run.gameMode, SingleGameMode::Single);
    EXPECT_FALSE(gm_->isLoadingSingleData);
    frame();
    frame();
    EXPECT_EQ(engine_->activeScene(), static_cast<int>(NSSceneType::SingleGame));
    // Going back to the puzzle lobby gives the second pass the same starting scene as the first.
    gm_->LoadSceneLevel(NSSceneType::PuzzleCommunity);
    frame();
    frame();
  }
}

TEST_F(PuzzleMapTest, AChapterWhoseTableCannotBeReadListsNoRound) {
  puzzlePlayer(0);
  // This chapter is built by hand because those from the real source have tables that can be read.
  // A failed read must leave an empty chooser and an error naming the path, not a crash.
  auto chapter = std::make_shared<PuzzleRoundBig>();
  chapter->roundPath = "NoSuchTable";
  auto* ch = gm_->canvas()->show<BoardSinglePuzzleBigRoundChoose>();
  ch->LoadData(chapter);
  EXPECT_EQ(ch->entryCount(), 0);
  EXPECT_TRUE(log_.contains("NoSuchTable", engine::LogLevel::Error));
}

}  // namespace
