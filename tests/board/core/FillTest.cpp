// The start of a round and the fill: visit order and timings, the no-line and
// no-grey guarantees over many seeds, the kinds, colours and bonuses of new
// pieces, the end of the fill, and the set-up's refusals of bad tables.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/PresentCaps.h"
#include "board/RoundRecords.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "support/BoardHarness.h"

using boardtest::BoardHarness;
using boardtest::RoundFixture;

// Checks how a round's board gets filled, from the order of the cells to the error a bad table
// leaves behind. The fill tests start a round with a fixed seed through the harness, then either
// read the pieces at once, as they already hold their cells while waiting above the board, or step
// the clock until they land. The creation tests run no round start and ask the manager for single
// pieces. In the fault tests the set-up must end with a logged error that names the round.
TEST(FillOrderTest, SnakeFromTheBottom) {
  BoardHarness h;
  CoreGameManager& gm = h.buildScene();
  // The bottom row gives only four cells, x = 1, 3, 5, 7; after it each sweep of eight zigzags
  // over two rows and turns back at the edge. Indices 4 to 11 run from (7,2) to (0,1), 12 to 19
  // from (0,3) to (7,4), and 4 + 7 * 8 makes the 60 cells.
  const struct {
    int i, x, y;
  } cases[] = {{0, 1, 0},  {1, 3, 0},  {2, 5, 0},  {3, 7, 0},  {4, 7, 2},  {5, 6, 1},   {10, 1, 2},
               {11, 0, 1}, {12, 0, 3}, {13, 1, 4}, {19, 7, 4}, {20, 7, 6}, {58, 1, 14}, {59, 0, 13}};
  for (auto& c : cases) EXPECT_EQ(gm.getCapPositionByGLPosition(gm.fillTargetPoint(c.i)), CapPosition(c.x, c.y)) << c.i;
  // Sixty different keys from sixty indices mean that no cell is visited twice and none is left
  // out.
  std::set<std::string> cells;
  for (int i = 0; i < 60; ++i) {
    CapPosition p = gm.getCapPositionByGLPosition(gm.fillTargetPoint(i));
    EXPECT_TRUE(p.isOnBoard()) << i;
    // The map from point to cell truncates, so a point off centre could still give the right cell;
    // comparing with the centre rules that out.
    engine::Vector3 centre = gm.glPositionByCapPosition(p);
    EXPECT_FLOAT_EQ(centre.x, gm.fillTargetPoint(i).x);
    EXPECT_FLOAT_EQ(centre.y, gm.fillTargetPoint(i).y);
    cells.insert(p.ToPosKey());
  }
  EXPECT_EQ(cells.size(), 60u);
}

TEST(FillTest, FillsSixtyCellsDroppedFromAbove) {
  BoardHarness h;
  RoundFixture f;
  h.startRound(f, 7);
  CoreGameManager& gm = h.gm();
  ASSERT_TRUE(gm.setupError().empty()) << gm.setupError();
  EXPECT_EQ(gm.saveData->round, 2);
  ASSERT_NE(BoardServices::ui(), nullptr);  // pieces are opened through the scene's canvas
  EXPECT_EQ(gm.saveData->currentSteps, 20);
  EXPECT_EQ(gm.saveData->reachParameter1, "30");
  EXPECT_EQ(gm.presentCapTypes.size(), 5u);
  auto keys = h.keys();
  ASSERT_EQ(keys.size(), 60u);
  EXPECT_EQ(keys.front(), "1,0");  // the walk order is the fill's order
  EXPECT_EQ(keys.back(), "0,13");
  EXPECT_FALSE(gm.touchEnable);
  Cap* last = h.at(0, 13);
  EXPECT_FLOAT_EQ(last->transform().localPosition().y, 1520.f);
  EXPECT_EQ(engine::AudioLog::clips(), (std::vector<std::string>{"Audio/intro_horizLine", "Audio/bg"}));
  int counted = 0;
  gm.bombCountDic.forEach([&](CapType, int n) { counted += n; });
  EXPECT_EQ(counted, 60);
  // The last piece starts after 59 * 80 / 4320 s and lands about 0.177 s later.
  h.steps(54);  // 1.08 s
  // 59 * 80 / 4320 is about 1.093 s, so after 54 steps of 0.02 s the last piece has not started;
  // at 1.2 s it is between its start and its landing.
  EXPECT_FLOAT_EQ(last->transform().localPosition().y, 1520.f);
  EXPECT_FALSE(gm.onAddCapsEndExed);
  h.steps(6);  // 1.2 s: falling
  EXPECT_LT(last->transform().localPosition().y, 1520.f);
  EXPECT_FALSE(gm.onAddCapsEndExed);
  ASSERT_TRUE(h.runUntilIdle(40));  // by about 1.27 s
  EXPECT_TRUE(gm.onAddCapsEndExed);
  EXPECT_TRUE(gm.touchEnable);
  for (auto& e : gm.saveData->capDic.entries()) {
    Cap* c = e.value.get();
    engine::Vector3 at = c->transform().localPosition();
    engine::Vector3 centre = gm.glPositionByCapPosition(c->pos);
    EXPECT_FLOAT_EQ(at.x, centre.x);
    EXPECT_FLOAT_EQ(at.y, centre.y);
    EXPECT_EQ(c->object().name(), Cap::nameFor(c->pos, c->surfaceColor));
    engine::Vector3 s = c->capShadow->transform().localPosition();
    EXPECT_FLOAT_EQ(s.x, at.x + 6.f);
  }
}

TEST(FillTest, NoLineAndNoGreyInTheBottomRowsOverManySeeds) {
  RoundFixture f;
  f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {201, 1.f}, {200, 0.1f}};
  int greys = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    BoardHarness h;
    h.startRound(f, seed);
    ASSERT_TRUE(h.gm().setupError().empty()) << seed << ": " << h.gm().setupError();
    ASSERT_EQ(h.keys().size(), 60u) << seed;
    EXPECT_FALSE(h.anyLine()) << seed;
    for (auto& [key, kind] : h.kinds()) {
      Cap* c = h.gm().saveData->capDic.find(key)->get();
      if (kind == 201) {
        ++greys;
        EXPECT_GE(c->pos.y, 2) << seed << " " << key;
      }
    }
  }
  // Without a single grey over the 40 seeds, the row check above would pass without testing
  // anything.
  EXPECT_GT(greys, 0);
}

TEST(FillTest, SameSeedSameBoard) {
  RoundFixture f;
  std::map<std::string, int> first, again, other;
  {
    BoardHarness h;
    h.startRound(f, 42);
    first = h.kinds();
  }
  {
    BoardHarness h;
    h.startRound(f, 42);
    // This repeat also lets the pieces land, so equal maps show that the fall changes no kind.
    h.runUntilIdle();
    again = h.kinds();
  }
  {
    BoardHarness h;
    h.startRound(f, 43);
    other = h.kinds();
  }
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

// The first end of the fill has already turned touch on. Turning it off by hand makes a second run
// visible: if the body ran again, touch would come back on.
TEST(FillTest, OnAddCapsEndRunsOnce) {
  BoardHarness h;
  RoundFixture f;
  h.startRound(f, 3);
  ASSERT_TRUE(h.runUntilIdle());
  CoreGameManager& gm = h.gm();
  gm.touchEnable = false;
  gm.onAddCapsEnd();
  EXPECT_FALSE(gm.touchEnable);
}

TEST(FillTest, MemoryRoundsSkipTheCheckAndKeepTouchOff) {
  for (RoundType t : {RoundType::Memory, RoundType::ActivityMemory}) {
    BoardHarness h;
    RoundFixture f;
    f.roundType = t;
    f.presentCaps = {{100, 1.f}, {101, 1.f}};
    h.startRound(f, 5);
    EXPECT_TRUE(h.anyLine());  // two colours, no check: lines are left standing
    // 100 steps are 2 s, past the roughly 1.27 s a fill takes, so touch being off is the round's
    // rule and not a fall still under way.
    h.steps(100);
    EXPECT_TRUE(h.gm().onAddCapsEndExed);
    EXPECT_FALSE(h.gm().touchEnable);
    // The fill's music, then the memory set-up's start sound.
    const auto clips = engine::AudioLog::clips();
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(clips[clips.size() - 2], "Audio/bonus_round_bg");
    EXPECT_EQ(clips.back(), "Audio/bonus_round_start");
  }
}

class CreateCapTest : public ::testing::Test {
 protected:
  // The order matters: the round is read from the loaded tables, and the list of present kinds is
  // built from that round. The fixed seed makes the draws repeatable. A test may call this again,
  // and gm then points to the newly built scene.
  void start(RoundFixture f) {
    BoardHarness::loadTables(f);
    BoardRandom::seed(11);
    gm = &h.buildScene();
    gm->currentClassicRound = NSEntityFactory::create<ClassicRound>(f.round, "Data/Tables/Test/ClassicRound");
    gm->initPresentCapsList();
  }
  BoardHarness h;
  // Null until start() has run, so each test calls that before using it.
  CoreGameManager* gm = nullptr;
};

TEST_F(CreateCapTest, KindByBatchSizeAndColourByKind) {
  RoundFixture f;
  f.presentCaps = {{102, 1.f}, {103, 1.f}};
  start(f);
  // Batches of 4, 5 and 6 each give their own special; the bomb comes at 7 and stays for larger
  // ones, as 9 shows.
  const struct {
    int maxMatch;
    CapType kind;
  } cases[] = {{4, CapType::Alien}, {5, CapType::Atomic}, {6, CapType::Rocket}, {7, CapType::Bomb}, {9, CapType::Bomb}};
  for (auto& c : cases) {
    Cap* p = gm->createCap(c.maxMatch);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, c.kind) << c.maxMatch;
  }
  // Sizes below 4 give nothing special, so the kind comes from the table's rows, here 102 and 103,
  // blue and yellow.
  for (int m : {0, 1, 3}) {
    Cap* p = gm->createCap(m);
    EXPECT_TRUE(p->type == CapType::Blue || p->type == CapType::Yellow) << m;
  }
  // The gun, alien, rocket and atomic wear black, while the last three kinds take one of the
  // round's present colours, so either blue or yellow is accepted for them.
  const struct {
    CapType kind;
    std::set<CapColor> colours;
  } colours[] = {{CapType::Red, {CapColor::Red}},
                 {CapType::Black, {CapColor::Black}},
                 {CapType::Grey, {CapColor::Grey}},
                 {CapType::Black2Lock, {CapColor::Black2Lock}},
                 {CapType::Gun, {CapColor::Black}},
                 {CapType::Alien, {CapColor::Black}},
                 {CapType::Rocket, {CapColor::Black}},
                 {CapType::Atomic, {CapColor::Black}},
                 {CapType::BlackStar, {CapColor::Blue, CapColor::Yellow}},
                 {CapType::Paint, {CapColor::Blue, CapColor::Yellow}},
                 {CapType::Opener, {CapColor::Blue, CapColor::Yellow}}};
  for (auto& c : colours) {
    Cap* p = gm->determineCreateCap(c.kind);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(c.colours.count(p->surfaceColor)) << NSEnumName(c.kind) << " got " << NSEnumName(p->surfaceColor);
    EXPECT_EQ(p->capShadow->myCap_.get(), p);
    EXPECT_EQ(p->transform().parent(), &gm->capsLayer()->transform());
    EXPECT_EQ(p->capShadow->transform().parent(), &gm->shadowsLayer()->transform());
  }
}

TEST_F(CreateCapTest, PrMolWeightsTheRowsKind) {
  RoundFixture f;
  f.presentCaps = {{201, 0.3f}, {100, 1.f}, {101, 2.f}};
  start(f);
  EXPECT_EQ(gm->presentCapTypes, (std::vector<CapType>{CapType::Red, CapType::Green}));
  std::map<CapType, int> counts;
  const int n = 1500;
  for (int i = 0; i < n; ++i) {
    Cap* p = gm->createCap(0);
    ++counts[p->type];
    // The shadow hangs under another layer, not under its piece, so it is destroyed separately,
    // and it has to be fetched while the piece still exists.
    if (CapShadow* s = p->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
    engine::SceneObject::destroyImmediate(&p->object());
    if (i % 100 == 99) h.steps(1);
  }
  EXPECT_EQ(counts.size(), 3u);
  // A third of the draws take the grey row, which keeps its kind 30 times in 100.
  EXPECT_GT(counts[CapType::Grey], n / 3 * 20 / 100);
  // Of 1500 draws about 500 take the grey row and about 150 stay grey; the bounds work out to 100
  // and 200, which leaves room for random spread.
  EXPECT_LT(counts[CapType::Grey], n / 3 * 40 / 100);
}

TEST_F(CreateCapTest, BonusRules) {
  for (RoundType t : {RoundType::AnyCap, RoundType::ActivityArcade}) {
    for (float pr : {0.f, 1.f}) {
      RoundFixture f;
      f.roundType = t;
      f.bonusPr = pr;
      f.presentCaps = {{100, 1.f}, {200, 1.f}};
      start(f);
      std::map<CapBonusType, int> bonuses;
      for (int i = 0; i < 400; ++i) {
        Cap* p = gm->createCap(0);
        // Black pieces carry no bonus even at a chance of 1, so they are checked here and kept out
        // of the tally.
        if (p->type == CapType::Black) {
          EXPECT_EQ(p->bonusType, CapBonusType::None);
          continue;
        }
        ++bonuses[p->bonusType];
      }
      if (pr == 0.f) {
        EXPECT_EQ(bonuses.size(), 1u);
        EXPECT_TRUE(bonuses.count(CapBonusType::None));
        continue;
      }
      // Even at a chance of 1 some pieces stay plain, so None is expected below beside the real
      // bonuses. Of the two round types tried, only the arcade one may give a clock.
      EXPECT_FALSE(bonuses.count(CapBonusType::Coin));
      EXPECT_TRUE(bonuses.count(CapBonusType::Letter));  // the first letter drawn chooses a word
      EXPECT_EQ(bonuses.count(CapBonusType::Clock), t == RoundType::ActivityArcade ? 1u : 0u);
      for (CapBonusType b :
           {CapBonusType::X2, CapBonusType::X3, CapBonusType::X5, CapBonusType::Star, CapBonusType::None})
        EXPECT_TRUE(bonuses.count(b)) << NSEnumName(b);
      h.engine().runFrames(1, boardtest::kStep);
    }
  }
}

TEST_F(CreateCapTest, GoalPieceKeepsItsCellAndIsDroppedIn) {
  RoundFixture f;
  start(f);
  h.loadBoard({{1, 0, CapType::Black, CapColor::Black}, {4, 7, CapType::Grey, CapColor::Grey}});
  Cap* goal = h.at(1, 0);
  Cap* grey = h.at(4, 7);
  // Two cells are already taken, so the fill adds 58 pieces and must keep these two objects, which
  // the pointer comparisons prove.
  gm->addCapsByHorizLineCheckSameCaps(true);
  EXPECT_EQ(h.at(1, 0), goal);
  EXPECT_EQ(h.at(4, 7), grey);
  EXPECT_EQ(h.keys().size(), 60u);
  // The kept piece is lifted to the waiting height like a new one, then falls back to its own
  // cell; 156 is the centre height of row 0.
  EXPECT_FLOAT_EQ(goal->transform().localPosition().y, 1520.f);
  EXPECT_EQ(*gm->bombCountDic.find(CapType::Black), 1);
  EXPECT_EQ(gm->bombCountDic.find(CapType::Grey), nullptr);  // only kinds up to 200, and 202, are counted
  h.runUntilIdle();
  EXPECT_FLOAT_EQ(goal->transform().localPosition().y, 156.f);
}

// Bad tables end the set-up with an error naming the round; nothing spins or crashes.
TEST(FillFaultsTest, TablesTheFillCannotUse) {
  // Each message is a part of the expected error. Greys alone fail the check for a colour kind;
  // adding red passes that check, and the set-up then fails at a cell instead.
  const struct {
    std::vector<std::pair<int, float>> present;
    const char* message;
  } cases[] = {
      {{}, "has no rows"},
      {{{100, 1.f}, {999, 1.f}}, "names the kind 999"},
      {{{100, 1.f}}, "no present kind fits the cell"},              // one colour cannot avoid a line
      {{{201, 1.f}}, "has no colour kind below 200"},               // greys alone cannot fill a board
      {{{100, 1.f}, {201, 1.f}}, "no present kind fits the cell"},  // one colour and greys for the bottom rows
  };
  for (auto& c : cases) {
    BoardHarness h;
    RoundFixture f;
    f.round = 7;
    f.presentCaps = c.present;
    engine::LogCapture log;
    h.startRound(f, 1);
    EXPECT_NE(h.gm().setupError().find(c.message), std::string::npos) << h.gm().setupError();
    EXPECT_TRUE(log.contains("round 7", engine::LogLevel::Error)) << c.message;
    // 200 steps are 4 s, far longer than a fill takes, so touch staying off shows that a failed
    // set-up never reaches the normal end.
    h.steps(200);
    EXPECT_FALSE(h.gm().touchEnable);
  }
}

TEST(FillFaultsTest, MissingRoundRowsAreRefused) {
  BoardHarness h;
  RoundFixture f;
  BoardHarness::loadTables(f);
  engine::LogCapture log;
  h.buildScene();
  BoardServices::setGameRound(99);  // a chapter holds it, the round table does not
  // A missing row is reported through setupError and the log, not by an exception, and no piece is
  // placed.
  EXPECT_NO_THROW(h.gm().startGame());
  EXPECT_FALSE(h.gm().setupError().empty());
  EXPECT_TRUE(log.contains("round 99", engine::LogLevel::Error));
  EXPECT_TRUE(h.keys().empty());
}

// When random draws keep making lines, the redraw is bounded and a fitting present colour is chosen.
TEST(FillFaultsTest, BoundedRedrawFallsBackToAFittingColour) {
  RoundFixture f;
  // Red holds 40 of the 42 rows, so about 95 draws in 100 give red and redrawing alone would
  // seldom break a line. With green and blue also present a fitting colour exists, so the set-up
  // must succeed, unlike with red alone.
  f.presentCaps.assign(40, {100, 1.f});
  f.presentCaps.push_back({101, 1.f});
  f.presentCaps.push_back({102, 1.f});
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    BoardHarness h;
    h.startRound(f, seed);
    ASSERT_TRUE(h.gm().setupError().empty()) << h.gm().setupError();
    EXPECT_EQ(h.keys().size(), 60u);
    EXPECT_FALSE(h.anyLine());
  }
}
