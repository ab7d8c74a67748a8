// Playing pieces: the frame player's step counts, the logical state kept apart
// from the animation, the flip that runs once, bonus badges, naming, the shadow
// and the tap decision.
#include <gtest/gtest.h>

#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/GameCharacter.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "support/BoardHarness.h"

using boardtest::BoardHarness;

namespace {
// A frame player that records the frames it shows.
class RecordingCharacter : public GameCharacter {
 public:
  std::vector<int> shown;

 protected:
  void showAnimationFrame(int i) override { shown.push_back(i); }
};

// Steps until the animation has ended; the number of steps it took.
int stepsToEnd(RecordingCharacter& c, float step) {
  int n = 0;
  while (c.isAnimating() && n < 10000) {
    c.stepAnimation(step);
    ++n;
  }
  return n;
}
}  // namespace

TEST(GameCharacterTest, SequencesAndDelaysPerState) {
  engine::Engine e;
  auto* c = engine::SceneObject::create("c")->addComponent<RecordingCharacter>();
  EXPECT_EQ(c->state, GameCharacterState::CapIdle);
  EXPECT_EQ(c->getGameCharacterStateArray(GameCharacterState::CapFlip), (std::vector<int>{10, 9, 8, 7, 6, 5}));
  EXPECT_EQ(c->getGameCharacterStateArray(GameCharacterState::CapFlipFast), (std::vector<int>{10, 9, 8, 7, 6, 5}));
  EXPECT_EQ(c->getGameCharacterStateArray(GameCharacterState::CapFlip360), (std::vector<int>{10, 8, 6, 4, 2, 0, 11}));
  EXPECT_TRUE(c->getGameCharacterStateArray(GameCharacterState::CapIdle).empty());
  EXPECT_TRUE(c->getGameCharacterStateArray(GameCharacterState::CapWillFlip).empty());
  const struct {
    GameCharacterState s;
    float delay;
  } delays[] = {{GameCharacterState::CapFlip, 0.05f},     {GameCharacterState::CapFlipFast, 0.03f},
                {GameCharacterState::CapFlipBack, 0.03f}, {GameCharacterState::CapFallOff, 0.06f},
                {GameCharacterState::CapBlast, 0.1f},     {GameCharacterState::CapFlip360, 0.06f},
                {GameCharacterState::CapIdle, 0.06f},     {GameCharacterState::CapWillFlip, 0.06f}};
  for (auto& d : delays) EXPECT_FLOAT_EQ(c->getGameCharacterStateDelayTime(d.s), d.delay) << NSEnumName(d.s);
}

// The first frame is held until the summed steps reach the delay (timer starts at 0),
// every later frame one step less (its timer starts at one step); sums are 32-bit floats.
TEST(GameCharacterTest, FramePlayerStepCounts) {
  engine::Engine e;
  const struct {
    GameCharacterState s;
    float step;
    int frames;
    int expectedSteps;
  } cases[] = {
      {GameCharacterState::CapFlip, 0.02f, 6, 4 + 5 * 3},       // 0.05: 0.06 after 3 sums
      {GameCharacterState::CapFlipFast, 0.02f, 6, 3 + 5 * 2},   // 0.03: 0.04 after 2
      {GameCharacterState::CapFallOff, 0.02f, 11, 4 + 10 * 3},  // 0.06: 3 sums of 0.02f exceed 0.06f
      {GameCharacterState::CapBlast, 0.02f, 4, 7 + 3 * 6},      // 0.1: 6 sums of 0.02f, not 5
      {GameCharacterState::CapFlip, 0.1f, 6, 2 + 5 * 1},       {GameCharacterState::CapFlip360, 0.0166f, 7, 5 + 6 * 4},
  };
  for (auto& c : cases) {
    auto* ch = engine::SceneObject::create("c")->addComponent<RecordingCharacter>();
    ch->startAnimation(c.s);
    EXPECT_EQ(stepsToEnd(*ch, c.step), c.expectedSteps) << NSEnumName(c.s) << " at " << c.step;
    EXPECT_EQ(ch->shown, ch->getGameCharacterStateArray(c.s));
    EXPECT_EQ(static_cast<int>(ch->shown.size()), c.frames);
    EXPECT_EQ(ch->state, c.s);  // the state is not reset when the animation ends
  }
}

// A state asked for during a running animation is never lost: the state is set at
// once and its frames follow the running ones, whatever the fixed step.
TEST(GameCharacterTest, StateIsKeptApartFromTheRunningAnimation) {
  engine::Engine e;
  for (float step : {0.02f, 0.05f, 0.1f, 0.2f}) {
    auto* ch = engine::SceneObject::create("c")->addComponent<RecordingCharacter>();
    ch->startAnimation(GameCharacterState::CapFlip);
    for (int i = 0; i < 2; ++i) ch->stepAnimation(step);
    ASSERT_TRUE(ch->isAnimating());
    ch->startAnimation(GameCharacterState::CapFallOff);
    EXPECT_EQ(ch->state, GameCharacterState::CapFallOff) << step;
    stepsToEnd(*ch, step);
    std::vector<int> expected{10, 9, 8, 7, 6, 5, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ch->shown, expected) << step;
    EXPECT_EQ(ch->state, GameCharacterState::CapFallOff);
  }
  // A state without frames sets the state and leaves the running frames alone.
  auto* ch = engine::SceneObject::create("c")->addComponent<RecordingCharacter>();
  ch->startAnimation(GameCharacterState::CapFlip);
  ch->stepAnimation(0.02f);
  ch->startAnimation(GameCharacterState::CapIdle);
  EXPECT_EQ(ch->state, GameCharacterState::CapIdle);
  EXPECT_TRUE(ch->isAnimating());
  EXPECT_FALSE(ch->pendingAnimation.has_value());
}

TEST(GameCharacterTest, FixedStepsDriveTheFramePlayer) {
  engine::Engine e;
  e.setFixedDeltaTime(0.02f);
  auto* ch = engine::SceneObject::create("c")->addComponent<RecordingCharacter>();
  ch->startAnimation(GameCharacterState::CapFlip);
  e.runFrames(3, 0.02f);
  EXPECT_TRUE(ch->isAnimating());
  EXPECT_FALSE(ch->shown.empty());
  e.runFrames(40, 0.02f);
  EXPECT_FALSE(ch->isAnimating());
  EXPECT_EQ(ch->shown.size(), 6u);
}

class PieceTest : public ::testing::Test {
 protected:
  BoardHarness h;
  CoreGameManager* gm = &h.buildScene();
};

TEST_F(PieceTest, NamingAndShadow) {
  h.loadBoard({{3, 8, CapType::Red, CapColor::Red}});
  Cap* c = h.at(3, 8);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->typeName(), "Cap100");
  EXPECT_EQ(c->object().name(), "3_8:Red");
  ASSERT_NE(c->capShadow.get(), nullptr);
  EXPECT_EQ(c->capShadow->object().name(), "0_0:Red");  // named when attached, before the cell was set
  EXPECT_FALSE(c->shadowImg_->object().activeSelf());
  EXPECT_EQ(c->capShadow->myCap_.get(), c);
  h.steps(1);
  engine::Vector3 p = c->transform().localPosition();
  engine::Vector3 s = c->capShadow->transform().localPosition();
  EXPECT_FLOAT_EQ(s.x, p.x + 6.f);
  EXPECT_FLOAT_EQ(s.y, p.y - 6.f);
  // A colour cap flying off: the shadow slides away by 1.5 units a frame.
  c->state = GameCharacterState::CapFallOff;
  h.steps(3);
  s = c->capShadow->transform().localPosition();
  EXPECT_FLOAT_EQ(s.x, p.x + 2.5f + 1.5f * 2);
  EXPECT_FLOAT_EQ(s.y, p.y - 4.f - 1.5f * 2);
  EXPECT_EQ(c->capShadow->shadowIndexer, 3);
}

TEST_F(PieceTest, AShadowHandedToANewPieceStartsItsSlideAgain) {
  h.loadBoard({{3, 8, CapType::Red, CapColor::Red}});
  Cap* old = h.at(3, 8);
  CapShadow* shadow = old->capShadow.get();
  shadow->shadowIndexer = 5;
  Cap* next = old->changeColorAndReturnNewCap(CapColor::Blue);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(shadow->myCap_.get(), next);
  EXPECT_EQ(shadow->shadowIndexer, 0);
}

TEST_F(PieceTest, EveryKindHasAPieceClass) {
  for (int kind : {100, 107, 118, 200, 201, 204, 205, 209, 212, 300, 303, 306}) {
    Cap* c = gm->determineCreateCap(static_cast<CapType>(kind));
    ASSERT_NE(c, nullptr) << kind;
    EXPECT_EQ(c->typeName(), "Cap" + std::to_string(kind));
    EXPECT_EQ(static_cast<int>(c->type), kind);
    EXPECT_EQ(c->isSpecialGrey(), kind == 201 || kind == 204) << kind;
    EXPECT_EQ(c->isSpecialBlack(), kind >= 205 && kind <= 212) << kind;
    EXPECT_EQ(c->sprites.size(), 12u);
  }
}

TEST_F(PieceTest, FlipRunsOnceAndShowsTheBadgeLater) {
  h.loadBoard({{3, 8, CapType::Red, CapColor::Red, CapBonusType::X3}, {5, 8, CapType::Blue, CapColor::Blue}});
  Cap* c = h.at(3, 8);
  c->setupBonus();
  EXPECT_TRUE(c->star_->object().activeSelf());
  engine::AudioLog::clear();
  c->playFlipActionWithSoundAndDisplayBonus(true);
  EXPECT_FALSE(c->star_->object().activeSelf());
  EXPECT_EQ(c->state, GameCharacterState::CapFlip);
  EXPECT_EQ(c->capShadow->state, GameCharacterState::CapFlip);
  h.steps(3);
  const int frame = c->frameIndex;
  c->playFlipActionWithSoundAndDisplayBonus(true);
  EXPECT_EQ(c->frameIndex, frame);
  EXPECT_EQ(engine::AudioLog::clips(), (std::vector<std::string>{"Audio/flip"}));
  EXPECT_FALSE(c->bonusTypeImg_->object().activeSelf());
  h.steps(20);  // 0.35 s later the badge and its sound
  EXPECT_TRUE(c->bonusTypeImg_->object().activeSelf());
  ASSERT_NE(c->bonusTypeImg_->sprite(), nullptr);
  EXPECT_EQ(c->bonusTypeImg_->sprite()->texture->path, "Images/CapBonusType/CapBonusType2");
  EXPECT_EQ(engine::AudioLog::clips(), (std::vector<std::string>{"Audio/flip", "Audio/bonus2"}));
  // Without a bonus: no badge, no sound.
  Cap* plain = h.at(5, 8);
  engine::AudioLog::clear();
  plain->playFlipActionWithSoundAndDisplayBonus(false);
  h.steps(30);
  EXPECT_FALSE(plain->bonusTypeImg_->object().activeSelf());
  EXPECT_TRUE(engine::AudioLog::clips().empty());
}

TEST_F(PieceTest, BonusBadgesPerKind) {
  const struct {
    CapBonusType b;
    bool star, highlight, coin;
  } cases[] = {{CapBonusType::None, false, false, false}, {CapBonusType::X2, true, false, false},
               {CapBonusType::Star, true, false, false},  {CapBonusType::Clock, true, false, false},
               {CapBonusType::Coin, false, false, true},  {CapBonusType::Letter, false, true, false}};
  int x = 0;
  for (auto& c : cases) {
    h.loadBoard({{x % 8, x % 8 == 0 ? 1 : (x % 2 ? 2 : 1), CapType::Red, CapColor::Red, c.b}});
    Cap* cap = gm->saveData->capDic.values().front().get();
    cap->setupBonus();
    EXPECT_EQ(cap->star_->object().activeSelf(), c.star) << NSEnumName(c.b);
    EXPECT_EQ(cap->highlight_->object().activeSelf(), c.highlight) << NSEnumName(c.b);
    EXPECT_EQ(cap->coin_->object().activeSelf(), c.coin) << NSEnumName(c.b);
    cap->removeChildBonus();
    EXPECT_FALSE(cap->star_->object().activeSelf());
    EXPECT_FALSE(cap->highlight_->object().activeSelf());
    EXPECT_FALSE(cap->coin_->object().activeSelf());
    ++x;
  }
}

// The tap: disabled pieces, no touch, selection, re-tap, a neighbour (swap) and a far piece.
TEST_F(PieceTest, SelectClickDecisions) {
  h.loadBoard({{3, 8}, {3, 10}, {5, 8}});
  Cap* a = h.at(3, 8);
  Cap* b = h.at(3, 10);
  Cap* far = h.at(5, 8);
  gm->touchEnable = false;
  a->selectClick();
  EXPECT_EQ(gm->currentSelectCap.get(), nullptr);
  gm->touchEnable = true;
  a->selectClick();
  EXPECT_EQ(gm->currentSelectCap.get(), a);
  h.steps(1);
  EXPECT_TRUE(a->selectImg_->object().activeSelf());
  a->selectClick();
  EXPECT_EQ(gm->currentSelectCap.get(), nullptr);
  h.steps(1);
  EXPECT_FALSE(a->selectImg_->object().activeSelf());
  a->selectClick();
  far->selectClick();  // not a neighbour: it becomes the selection
  EXPECT_EQ(gm->currentSelectCap.get(), far);
  far->selectClick();
  a->selectClick();
  b->selectClick();  // a neighbour: the swap takes over and the selection is cleared
  EXPECT_EQ(gm->currentSelectCap.get(), nullptr);
  // A disabled piece logs and does nothing.
  engine::LogCapture log;
  a->closeClick();
  a->selectClick();
  EXPECT_TRUE(log.contains("selectClick is not enable " + a->pos.ToPosKey()));  // the swap moved it
  EXPECT_EQ(gm->currentSelectCap.get(), nullptr);
  EXPECT_FALSE(a->isEnableClick);
}

TEST_F(PieceTest, HintTintsTheFaceTwice) {
  h.loadBoard({{3, 8}});
  Cap* c = h.at(3, 8);
  c->hintAnimation();
  h.steps(10);
  EXPECT_LT(c->CapImg_->color().r, 0.5f);
  h.steps(40);
  EXPECT_FLOAT_EQ(c->CapImg_->color().r, 1.f);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&c->CapImg_->transform()), 0);
}
