// The specials that flip caps: the tap they share (touch, selection, counters,
// no test of the click flag, fired from a drag), their frame player, the caps
// each one hits over small boards, the hand-over times in fixed steps, the gun's
// and the rocket's turning against their pictures, the rocket's walk, the bomb's
// bodies, and achievement 17 once per rocket.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/SingleRound.h"
#include "board/BoardRandom.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Image.h"
#include "single/bot/SingleBot.h"
#include "single/SingleCap.h"
#include "single/SingleCapsController.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleCap300.h"
#include "single/specials/SingleCap302.h"
#include "single/specials/SingleCap303.h"
#include "single/specials/SingleCap305.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
constexpr CapType kGun = static_cast<CapType>(300);
constexpr CapType kAlien = static_cast<CapType>(301);
constexpr CapType kRocket = static_cast<CapType>(302);
constexpr CapType kAtomic = static_cast<CapType>(303);
constexpr CapType kPaint = static_cast<CapType>(304);
constexpr CapType kBomb = static_cast<CapType>(305);

int count(const std::string& clip) {
  int n = 0;
  for (auto& c : engine::AudioLog::clips()) n += c == clip;
  return n;
}

std::map<int, int> achievements() {
  std::map<int, int> out;
  for (auto& [key, a] : GameManager::current()->playerData->localAchieveDatas) out[key] = a->progress;
  return out;
}

// A board laid out exactly, its specials started (their first frame has run).
struct Board {
  Board() {
    SingleFixture f;
    f.steps = 20;
    h.startRound(f, 4);
    EXPECT_TRUE(h.runUntilIdle());
    GameManager::current()->playerData = std::make_shared<PlayerData>();
  }
  void lay(const std::vector<CapSpec>& overrides) {
    h.lay(overrides);
    h.steps(1);
    engine::AudioLog::clear();
  }
  // Taps the special at (x, y) and steps until the board removes its first batch: the
  // hand-over. Gives the batch's cells and the fixed steps from the tap.
  struct Fired {
    std::set<std::string> removed;
    int steps = -1;
  };
  Fired fire(int x, int y, int maxSteps = 400) {
    Fired out;
    SingleGameManager& gm = h.gm();
    gm.removalListener = [&](const std::vector<SingleCap*>& batch) {
      if (!out.removed.empty()) return;
      for (SingleCap* c : batch) out.removed.insert(c->pos.ToPosKey());
    };
    h.at(x, y)->selectClick();
    for (int s = 1; s <= maxSteps && out.removed.empty(); ++s) {
      h.steps(1);
      if (!out.removed.empty()) out.steps = s;
    }
    gm.removalListener = nullptr;
    return out;
  }
  SingleHarness h;
};

std::set<std::string> keys(std::initializer_list<const char*> k) { return {k.begin(), k.end()}; }

// Fixed steps of 0.02 s until `seconds` is reached: the step on which that time falls, else the next.
int stepsToReach(float seconds) { return static_cast<int>(std::ceil(seconds / kStep - 1e-3f)); }
}  // namespace

// ---------------------------------------------------------------- the shared tap

TEST(SingleSpecialTapTest, EveryKindFiresOnlyWithTouchAndCountsAMoveWithoutAStep) {
  for (CapType kind : {kGun, kAlien, kRocket, kAtomic, kPaint, kBomb}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Board b;
    b.lay({{3, 6, kind}});
    SingleGameManager& gm = b.h.gm();
    SingleCap* special = b.h.at(3, 6);
    gm.saveData->currentMoveCount = 4;
    gm.saveData->comboTimes = 0;

    gm.touchEnable = false;
    special->selectClick();
    EXPECT_EQ(special->state, GameCharacterState::CapIdle);
    EXPECT_EQ(gm.saveData->currentMoveCount, 4);

    // Touch on, a neighbour selected and the cap's click flag off: the special fires all the same.
    gm.touchEnable = true;
    gm.currentSelectCap = b.h.at(3, 4);
    special->isEnableClick = false;
    special->selectClick();
    EXPECT_FALSE(gm.touchEnable);
    EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
    EXPECT_EQ(gm.saveData->currentMoveCount, 5);
    EXPECT_EQ(gm.saveData->currentSteps, 20);
    EXPECT_EQ(gm.saveData->comboTimes, 1);
    EXPECT_EQ(b.h.at(3, 4)->pos.ToPosKey(), "3,4");  // no swap
    // A second tap during the effect is refused.
    special->selectClick();
    EXPECT_EQ(gm.saveData->currentMoveCount, 5);
    ASSERT_TRUE(b.h.settle());
    EXPECT_EQ(gm.saveData->currentSteps, 20);
    EXPECT_EQ(gm.saveData->comboTimes, 0);
  }
}

TEST(SingleSpecialTapTest, ADragThatBeganOnASpecialFiresItInAnyDirection) {
  struct Case {
    CapPosition toward;
    CapDirection d;
  };
  // Through the pointer: the drag's start selects the special, its end fires it.
  for (const Case& c : {Case{{3, 8}, CapDirection::N}, Case{{2, 5}, CapDirection::SW}}) {
    Board b;
    b.lay({{3, 6, kAtomic}});
    SingleGameManager& gm = b.h.gm();
    gm.saveData->currentMoveCount = 0;
    SingleBot bot(b.h.engine(), 1);
    bot.drag({{3, 6}, c.toward, c.d});
    EXPECT_EQ(b.h.at(3, 6)->state, GameCharacterState::CapFlip);
    EXPECT_FALSE(gm.touchEnable);
    EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
    EXPECT_EQ(gm.saveData->currentMoveCount, 1);
    EXPECT_EQ(count("Audio/atomic"), 1);
  }
}

TEST(SingleSpecialTapTest, TheRoundsKindDoesNotChangeTheTap) {
  // A plain cap's tap turns it over in a memory round; a special fires in every kind.
  for (SingleRoundType kind : {SingleRoundType::Memory, SingleRoundType::Puzzle, SingleRoundType::Arcade}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Board b;
    b.lay({{3, 6, kBomb}});
    // A colour the board lacks: caps of its colour flipping with their sounds could take every
    // effect channel before the bomb's own.
    dynamic_cast<SingleCap305*>(b.h.at(3, 6))->repaintSurface(CapColor::Red);
    SingleGameManager& gm = b.h.gm();
    gm.currentSingleRound->roundType = kind;
    b.h.at(3, 6)->selectClick();
    EXPECT_EQ(b.h.at(3, 6)->state, GameCharacterState::CapFlip);
    EXPECT_FALSE(gm.touchEnable);
    EXPECT_EQ(count("Audio/bomb"), 1);
  }
}

// ---------------------------------------------------------------- the frame player

TEST(SingleFramePlayerTest, OneShotStopsOnItsLastFrameALoopStartsAgain) {
  Board b;
  auto* obj = engine::SceneObject::create("picture");
  engine::Handle<engine::Image> img(obj->addComponent<engine::Image>());
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < 4; ++i) {
    sprites.push_back(std::make_shared<engine::Sprite>());
    sprites.back()->name = std::to_string(i);
  }
  auto shown = [&] { return img->sprite() ? std::stoi(img->sprite()->name) : -1; };
  struct Case {
    bool loop;
    std::vector<int> frames;
  };
  for (const Case& c : {Case{false, {3, 1, 2}}, Case{true, {3, 1, 2}}}) {
    SCOPED_TRACE(c.loop);
    SingleFramePlayer p;
    if (c.loop)
      p.startLoop(c.frames, 0.1f);
    else
      p.startOnce(c.frames, 0.1f);
    p.startOnce({0}, 0.5f);  // a start while it runs does nothing
    std::vector<int> seen;
    for (int s = 0; s < 60; ++s) {
      p.step(0.02f, img, sprites);
      if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    }
    // Each frame stays one delay (and the step that reaches it) long.
    if (c.loop) {
      EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));
      EXPECT_TRUE(p.running());
    } else {
      EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
      EXPECT_FALSE(p.running());
    }
    p.stop();
    EXPECT_FALSE(p.running());
    const int last = shown();
    p.step(0.02f, img, sprites);
    EXPECT_EQ(shown(), last);
  }
}

TEST(SingleFramePlayerTest, TheCapsOwnFramesNeverRunOnASpecialAlsoNotWhileItFliesOff) {
  Board b;
  b.lay({{3, 6, kAtomic}, {5, 6, CapType::Red}});
  SingleCap* atomic = b.h.at(3, 6);
  SingleCap* plain = b.h.at(5, 6);
  engine::Handle<SingleCap> watch(atomic);
  const auto face = atomic->CapImg_->sprite();
  const auto plainFace = plain->CapImg_->sprite();
  plain->playFlipActionWithSoundAndDisplayBonus(false);
  b.fire(3, 6);
  bool plainChanged = false;
  for (int s = 0; s < 30 && watch; ++s) {
    b.h.steps(1);
    if (watch) {
      EXPECT_EQ(atomic->CapImg_->sprite(), face) << s;
    }
    plainChanged = plainChanged || plain->CapImg_->sprite() != plainFace;
  }
  EXPECT_TRUE(plainChanged);  // a plain cap's frames run meanwhile
}

// ---------------------------------------------------------------- what each special hits

TEST(SingleSpecialHitsTest, EachSpecialRemovesTheCapsOfItsRule) {
  struct Case {
    const char* name;
    std::vector<CapSpec> board;
    int x, y;
    int dir;  // the gun's or rocket's direction at the tap (-1: none)
    std::set<std::string> removed;
  };
  const Case cases[] = {
      {"gunShootsItsNeighbour", {{3, 6, kGun}}, 3, 6, 1, keys({"3,6", "3,4"})},
      {"gunShootsTheBlackCap", {{3, 6, kGun}, {4, 7, CapType::Black}}, 3, 6, 5, keys({"3,6", "4,7"})},
      {"gunSparesASpecial", {{3, 6, kGun}, {2, 7, kBomb}}, 3, 6, 3, keys({"3,6"})},
      {"gunOffTheBoard", {{0, 1, kGun}}, 0, 1, 2, keys({"0,1"})},
      {"rocketUpItsColumn", {{3, 6, kRocket}}, 3, 6, 4, keys({"3,6", "3,8", "3,10", "3,12", "3,14"})},
      {"rocketOverASpecial", {{3, 6, kRocket}, {3, 10, kAtomic}}, 3, 6, 4, keys({"3,6", "3,8", "3,12", "3,14"})},
      {"rocketSouthEast", {{3, 6, kRocket}}, 3, 6, 0, keys({"3,6", "4,5", "5,4", "6,3", "7,2"})},
      {"rocketOutwards", {{0, 1, kRocket}}, 0, 1, 1, keys({"0,1"})},
      {"atomicAllSixButASpecial",
       {{3, 6, kAtomic}, {3, 8, CapType::Black}, {2, 5, kGun}},
       3,
       6,
       -1,
       keys({"3,6", "4,5", "3,4", "3,8", "2,7", "4,7"})},
      {"atomicAtACorner", {{0, 1, kAtomic}}, 0, 1, -1, keys({"0,1", "1,0", "0,3", "1,2"})},
      {"bombOfItsColour",
       {{3, 6, kBomb}, {0, 1, CapType::Red}, {7, 14, CapType::Red}, {5, 8, CapType::Red}, {2, 9, kPaint}},
       3,
       6,
       -1,
       keys({"3,6", "0,1", "7,14", "5,8"})},
      {"bombOfAColourNoCapHas", {{3, 6, kBomb}}, 3, 6, -1, keys({"3,6"})},
      {"blackBombHitsTheBlackCaps",
       {{3, 6, kBomb}, {0, 3, CapType::Black}, {6, 13, CapType::Black}, {4, 5, kGun}},
       3,
       6,
       -1,
       keys({"3,6", "0,3", "6,13"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.lay(c.board);
    SingleCap* special = b.h.at(c.x, c.y);
    if (auto* bomb = dynamic_cast<SingleCap305*>(special))
      bomb->repaintSurface(std::string(c.name) == "blackBombHitsTheBlackCaps" ? CapColor::Black : CapColor::Red);
    if (auto* paint = b.h.at(2, 9); paint && static_cast<int>(paint->type) == 304) paint->surfaceColor = CapColor::Red;
    if (auto* gun = dynamic_cast<SingleCap300*>(special)) gun->setDirection(c.dir);
    if (auto* rocket = dynamic_cast<SingleCap302*>(special)) rocket->setDirection(c.dir);
    const Board::Fired f = b.fire(c.x, c.y);
    EXPECT_EQ(f.removed, c.removed);
    ASSERT_TRUE(b.h.settle());
  }
}

// ---------------------------------------------------------------- timelines

TEST(SingleSpecialTimesTest, HandOverAfterEachEffectsTimeInFixedSteps) {
  // At 0.02 s per step; a wait ends on the step on which its time falls.
  const int walk = stepsToReach(SingleCap302::stepTime(640));
  const int half = stepsToReach(0.5f);
  struct Case {
    const char* name;
    std::vector<CapSpec> board;
    int dir;
    CapColor colour;
    int steps;
  };
  const Case cases[] = {
      {"gun", {{3, 6, kGun}}, 1, CapColor::None, 2 * half},
      {"atomic", {{3, 6, kAtomic}}, -1, CapColor::None, 2 * half},
      {"bombWithHits", {{3, 6, kBomb}, {0, 1, CapType::Red}}, -1, CapColor::Red, 2 * half},
      {"bombWithoutHits", {{3, 6, kBomb}}, -1, CapColor::Red, stepsToReach(0.3f) + half},
      // One step time to find the edge, then 0.5 s.
      {"rocketOutwards", {{0, 1, kRocket}}, 1, CapColor::None, walk + half},
      // Three cells, the fourth step finds the edge.
      {"rocketUpAColumn", {{0, 7, kRocket}}, 4, CapColor::None, 4 * walk + half},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.lay(c.board);
    const CapSpec& s = c.board.front();
    SingleCap* special = b.h.at(s.x, s.y);
    if (auto* bomb = dynamic_cast<SingleCap305*>(special)) bomb->repaintSurface(c.colour);
    if (auto* gun = dynamic_cast<SingleCap300*>(special)) gun->setDirection(c.dir);
    if (auto* rocket = dynamic_cast<SingleCap302*>(special)) rocket->setDirection(c.dir);
    const Board::Fired f = b.fire(s.x, s.y);
    // An action sequence gives each call a step of its own: up to two steps later than the waits.
    EXPECT_NEAR(f.steps, c.steps, 2);
  }
}

TEST(SingleSpecialTimesTest, TheGunsTargetFlipsAtHalfASecondTheAtomicsNeighboursAtPointThree) {
  struct Case {
    CapType kind;
    int flipStep;
  };
  // The delayed call comes the step after its wait has reached the time.
  for (const Case& c : {Case{kGun, stepsToReach(0.5f) + 1}, Case{kAtomic, stepsToReach(0.3f) + 1}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Board b;
    b.lay({{3, 6, c.kind}});
    if (auto* gun = dynamic_cast<SingleCap300*>(b.h.at(3, 6))) gun->setDirection(1);
    SingleCap* target = b.h.at(3, 4);
    b.h.at(3, 6)->selectClick();
    EXPECT_EQ(target->state, GameCharacterState::CapFlip);  // marked at once
    int flipped = -1;
    for (int s = 1; s <= 60 && flipped < 0; ++s) {
      b.h.steps(1);
      if (target->isExePlayFlipAction) flipped = s;
    }
    EXPECT_NEAR(flipped, c.flipStep, 1);
  }
}

TEST(SingleSpecialTimesTest, TheRocketWalksOneCellPerStepTime) {
  Board b;
  b.lay({{0, 1, kRocket}});
  auto* rocket = dynamic_cast<SingleCap302*>(b.h.at(0, 1));
  ASSERT_NE(rocket, nullptr);
  rocket->setDirection(4);
  std::vector<SingleCap*> line;
  for (int y = 3; y <= 13; y += 2) line.push_back(b.h.at(0, y));
  rocket->selectClick();
  std::vector<int> flippedAt(line.size(), -1);
  for (int s = 1; s <= 200; ++s) {
    b.h.steps(1);
    for (size_t i = 0; i < line.size(); ++i)
      if (flippedAt[i] < 0 && line[i]->state == GameCharacterState::CapFlip) flippedAt[i] = s;
  }
  // 2 x 80 / 640 = 0.25 s: the k-th cell after k step times.
  const int walk = stepsToReach(SingleCap302::stepTime(640));
  for (size_t i = 0; i < line.size(); ++i) EXPECT_NEAR(flippedAt[i], walk * static_cast<int>(i + 1), 1) << i;
  EXPECT_FLOAT_EQ(SingleCap302::stepTime(1280), 0.125f);
}

// ---------------------------------------------------------------- turning and pictures

TEST(SingleSpecialTurnTest, TheBarrelAndTheRocketTurnClockwiseAndNameTheirDirection) {
  for (CapType kind : {kGun, kRocket}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Board b;
    b.lay({{3, 6, kind}});
    SingleCap* cap = b.h.at(3, 6);
    auto direction = [&] {
      if (auto* g = dynamic_cast<SingleCap300*>(cap)) return g->capDir;
      return dynamic_cast<SingleCap302*>(cap)->capDir;
    };
    auto picture = [&]() -> engine::Image* {
      if (auto* g = dynamic_cast<SingleCap300*>(cap)) return g->gunImg_.get();
      return dynamic_cast<SingleCap302*>(cap)->rocketImg_.get();
    };
    // The picture's turn, in sixths clockwise from SE.
    auto shownSixth = [&] {
      const float z = picture()->transform().localEulerAngles().z;
      return static_cast<int>(std::lround((360.f - z) / 60.f)) % 6;
    };
    if (kind == kRocket) {
      EXPECT_EQ(direction(), 0);  // no draw: SE, unrotated
    }
    std::vector<int> seen{direction()};
    for (int s = 0; s < 200; ++s) {
      b.h.steps(1);
      ASSERT_EQ(shownSixth(), direction()) << s;
      if (seen.back() != direction()) seen.push_back(direction());
    }
    // Four seconds: eight turns, each to the next direction, 5 back to 0.
    ASSERT_EQ(seen.size(), 9u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 6);
    // The tap stops the turning where it stands.
    const int atTap = direction();
    cap->selectClick();
    b.h.steps(40);
    EXPECT_EQ(direction(), atTap);
  }
}

TEST(SingleSpecialTurnTest, TheGunsStartDirectionIsDrawnOnItsFirstFrame) {
  std::set<int> starts;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Board b;
    b.h.lay({{3, 6, kGun}});
    BoardRandom::seed(seed);
    b.h.steps(1);
    starts.insert(dynamic_cast<SingleCap300*>(b.h.at(3, 6))->capDir);
  }
  EXPECT_EQ(starts.size(), 6u);
}

TEST(SingleSpecialTurnTest, TheRocketsFlightTargetsByDirection) {
  struct Case {
    int dir;
    float x, y;
  };
  // From (280, 396): SE flies to x 1440, NE to x 1480.
  for (const Case& c : {Case{0, 1440.f, 396.f - 580.f}, Case{1, 280.f, -80.f}, Case{2, -80.f, 396.f - 180.f},
                        Case{3, -80.f, 396.f + 180.f}, Case{4, 280.f, 800.f}, Case{5, 1480.f, 396.f + 600.f}}) {
    const engine::Vector2 t = SingleCap302::flightTarget(c.dir, 280.f, 396.f);
    EXPECT_FLOAT_EQ(t.x, c.x) << c.dir;
    EXPECT_FLOAT_EQ(t.y, c.y) << c.dir;
  }
}

// ---------------------------------------------------------------- the bomb's bodies

TEST(SingleBombTest, ABodyPerColourAndNoneOutsideTheEight) {
  Board b;
  b.lay({{3, 6, kBomb}});
  auto* bomb = dynamic_cast<SingleCap305*>(b.h.at(3, 6));
  ASSERT_NE(bomb, nullptr);
  ASSERT_EQ(bomb->bombSprites.size(), 8u);
  const CapColor colours[] = {CapColor::Red,    CapColor::Green, CapColor::Blue,   CapColor::Yellow,
                              CapColor::Orange, CapColor::Pink,  CapColor::Purple, CapColor::Black};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(bomb->getSpriteByCapColor(colours[i]), bomb->bombSprites[i]) << i;
    // Whole square frames of the sheet (a wrong frame count would cut across bodies).
    const engine::Sprite& body = *bomb->bombSprites[i];
    EXPECT_FLOAT_EQ(body.rect.width, body.rect.height) << i;
    EXPECT_FLOAT_EQ(std::fmod(body.rect.x, body.rect.width), 0.f) << i;
    bomb->repaintSurface(colours[i]);
    EXPECT_EQ(bomb->surfaceColor, colours[i]);
    EXPECT_EQ(bomb->bombImg_->sprite(), bomb->bombSprites[i]);
    EXPECT_TRUE(bomb->bombImg_->enabled());
  }
  engine::LogCapture log;
  EXPECT_EQ(bomb->getSpriteByCapColor(static_cast<CapColor>(107)), nullptr);
  EXPECT_TRUE(log.contains("SingleCap -> ERROR: rgbColorByCapColor: Unkonw capcolor", engine::LogLevel::Error));
  bomb->repaintSurface(CapColor::None);
  EXPECT_FALSE(bomb->bombImg_->enabled());  // no body shown
}

// ---------------------------------------------------------------- sounds and achievements

TEST(SingleSpecialSoundsTest, EachFiresItsSoundAndOnlyTheRocketCountsAnAchievement) {
  struct Case {
    CapType kind;
    const char* sound;
  };
  for (const Case& c : {Case{kGun, "Audio/shoot"}, Case{kRocket, "Audio/rocket"}, Case{kAtomic, "Audio/atomic"},
                        Case{kBomb, "Audio/bomb"}}) {
    SCOPED_TRACE(c.sound);
    Board b;
    b.lay({{3, 6, c.kind}, {5, 8, c.kind}});
    // A bomb of a colour the board lacks: ten caps of its colour flipping with their sounds
    // would take every effect channel before its own.
    if (auto* bomb = dynamic_cast<SingleCap305*>(b.h.at(3, 6))) bomb->repaintSurface(CapColor::Red);
    const std::map<int, int> before = achievements();
    b.fire(3, 6);
    ASSERT_TRUE(b.h.settle());
    EXPECT_EQ(count(c.sound), 1);
    std::map<int, int> after = achievements();
    if (c.kind == kRocket) {
      EXPECT_EQ(after[17], before.count(17) ? before.at(17) + 1 : 1);
      SingleCap* second = nullptr;
      b.h.gm().saveData->capDic.forEach([&](const std::string&, const engine::Handle<SingleCap>& h) {
        if (h && h->type == kRocket) second = h.get();
      });
      ASSERT_NE(second, nullptr);
      b.fire(second->pos.x, second->pos.y);
      ASSERT_TRUE(b.h.settle());
      EXPECT_EQ(achievements()[17], after[17] + 1);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}
