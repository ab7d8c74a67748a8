// The single caps: bonus sounds and badges, the flip once per cap with its
// late reveal, the replacement of another colour, the hint blink, disabling,
// the cap state kept apart from the running frames, and the achievements a
// removal reports (none while a special is in the cascade).
#include <gtest/gtest.h>

#include <map>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Drives single caps on small hand-laid boards and checks the state they reach, the sounds they
// log and the links they keep. The harness builds the scene and places the caps; a test then calls
// a cap or the manager directly and steps the engine where the effect takes time. Sounds are
// counted from the shared audio log, which has to be cleared before an exact count. Achievements
// are read from the player data held by GameManager, which the test replaces with a fresh one
// first.
int count(const std::string& clip) {
  int n = 0;
  for (auto& c : engine::AudioLog::clips()) n += c == clip;
  return n;
}
// Flattens the achievement records to key and progress. The result is a plain value map, so it can
// be compared with a literal, and an unexpected extra key fails the comparison as well.
std::map<int, int> achievements() {
  std::map<int, int> out;
  for (auto& [key, a] : GameManager::current()->playerData->localAchieveDatas) out[key] = a->progress;
  return out;
}
}  // namespace

TEST(SingleCapsTest, BonusSoundsByBonus) {
  // Coin and Clock share one clip; the other bonuses with a sound have their own.
  const std::pair<CapBonusType, std::string> cases[] = {{CapBonusType::None, ""},
                                                        {CapBonusType::X2, "Audio/bonus1"},
                                                        {CapBonusType::X3, "Audio/bonus2"},
                                                        {CapBonusType::X5, "Audio/bonus3"},
                                                        {CapBonusType::Star, "Audio/bonus4"},
                                                        {CapBonusType::Coin, "Audio/bonus5"},
                                                        {CapBonusType::Clock, "Audio/bonus5"},
                                                        {CapBonusType::Letter, "Audio/bonus6"}};
  for (auto& [bonus, sound] : cases) EXPECT_EQ(SingleCap::bonusSound(bonus), sound) << static_cast<int>(bonus);
}

TEST(SingleCapsTest, AFlipPlaysOnceAndRevealsTheLetterAfterPointThreeFive) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard({{3, 4, CapType::Red, CapBonusType::Letter}});
  SingleCap* cap = h.at(3, 4);
  cap->indexChar = {u'Q', 0};
  // Called again after the letter is set by hand, so that the badge is set up for the letter Q.
  cap->setupBonus();
  EXPECT_TRUE(cap->highlight_->object().activeSelf());
  engine::AudioLog::clear();
  cap->playFlipActionWithSoundAndDisplayBonus(true);
  // The repeated call is the point of the test: the flip sound and, later, the bonus sound must
  // each be logged once, not twice.
  cap->playFlipActionWithSoundAndDisplayBonus(true);
  EXPECT_EQ(count("Audio/flip"), 1);
  EXPECT_FALSE(cap->highlight_->object().activeSelf());
  EXPECT_EQ(cap->state, GameCharacterState::CapFlip);
  // The reveal is bracketed: still hidden after 16 steps, visible after 19. The 0.35 s delay ends
  // between the two, while the state and the highlight have already changed at the call.
  h.steps(16);
  EXPECT_FALSE(cap->letterTxt_->object().activeSelf());
  h.steps(3);
  EXPECT_TRUE(cap->letterTxt_->object().activeSelf());
  EXPECT_EQ(cap->letterTxt_->text(), "Q");
  EXPECT_EQ(count("Audio/bonus6"), 1);
  (void)gm;
}

TEST(SingleCapsTest, AReplacementOfAnotherColourTakesTheCellShadowBonusAndLetter) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard({{3, 4, CapType::Red, CapBonusType::Letter}});
  SingleCap* old = h.at(3, 4);
  old->indexChar = {u'Z', 2};
  // Taken before the replacement, because the same shadow object must afterwards belong to the new
  // cap. The link is checked from both ends: cap to shadow and shadow to cap.
  SingleCapShadow* shadow = old->capShadow.get();
  SingleCap* next = old->changeColorAndReturnNewCap(CapColor::Blue);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(h.at(3, 4), next);
  EXPECT_EQ(next->type, CapType::Blue);
  EXPECT_EQ(next->surfaceColor, CapColor::Blue);
  EXPECT_EQ(next->capShadow.get(), shadow);
  EXPECT_EQ(shadow->myCap_.get(), next);
  EXPECT_EQ(next->bonusType, CapBonusType::Letter);
  EXPECT_EQ(next->indexChar, (IndexChar{u'Z', 2}));
  EXPECT_EQ(next->object().name(), "3_4:Blue");
  // The new cap took over the old one's entry. A size of 2 would mean that it had been added
  // beside it.
  EXPECT_EQ(gm.saveData->capDic.size(), 1u);
  EXPECT_TRUE(old->object().activeSelf());  // left for the caller
}

TEST(SingleCapsTest, AShadowHandedToANewCapKeepsItsDrift) {
  SingleHarness h;
  h.buildScene();
  h.loadBoard({{3, 4, CapType::Red}});
  SingleCap* old = h.at(3, 4);
  SingleCapShadow* shadow = old->capShadow.get();
  // Any value other than a fresh start would do; it has to come through the handover unchanged.
  shadow->shadowIndexer = 5;
  ASSERT_NE(old->changeColorAndReturnNewCap(CapColor::Blue), nullptr);
  EXPECT_EQ(shadow->shadowIndexer, 5);  // this board never resets the drift
}

TEST(SingleCapsTest, TheHintBlinksAndADisabledCapCatchesNoPointer) {
  SingleHarness h;
  h.buildScene();
  h.loadBoard({{3, 4, CapType::Red}});
  SingleCap* cap = h.at(3, 4);
  cap->hintAnimation();
  // The blink runs on the transform of the cap's image, so the running actions are counted there
  // and not on the cap object.
  EXPECT_GT(TransformExtend::numberOfRunningActions(&cap->CapImg_->transform()), 0);
  cap->closeClick();
  // Disabling works on two levels: the flag on the cap, and the pointer target of the images
  // beneath it, which would otherwise still catch a touch.
  EXPECT_FALSE(cap->isEnableClick);
  for (auto* img : cap->object().getComponentsInChildren<engine::Image>(true)) EXPECT_FALSE(img->raycastTarget());
}

TEST(SingleCapsTest, ARemovedCapIsFallingOffAtOnceWhateverFramesStillRun) {
  SingleHarness h;
  SingleFixture f;
  h.startRound(f, 1);
  ASSERT_TRUE(h.runUntilIdle());
  h.lay({{0, 1, CapType::Red}, {0, 3, CapType::Red}, {0, 5, CapType::Red}});
  SingleGameManager& gm = h.gm();
  std::vector<SingleCap*> line{h.at(0, 5), h.at(0, 3), h.at(0, 1)};
  for (SingleCap* c : line) c->startAnimation(GameCharacterState::CapFlip360);  // frames still running
  gm.saveData->comboTimes = 1;
  gm.removeSameCaps(line, true);
  // Checked before any step is taken, so the state must be set by the removal call itself. Had it
  // followed the running flip frames, it would still show the flip here.
  for (SingleCap* c : line) {
    EXPECT_EQ(c->state, GameCharacterState::CapFallOff);
    EXPECT_EQ(c->capShadow->state, GameCharacterState::CapFallOff);
  }
  // The shadow reads the state: it drifts while its cap flies.
  h.steps(3);
  // The place the shadow would have if it rested beside its cap, 6 to the right and 6 down. After
  // three steps of flight it must be somewhere else.
  const engine::Vector3 resting = line[0]->transform().localPosition() + engine::Vector3{6.f, -6.f, 0.f};
  EXPECT_NE(line[0]->capShadow->transform().localPosition(), resting);
}

TEST(SingleCapsTest, RemovalsReportMatchAchievementsButNoneOnceASpecialWentInTheCascade) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  // Starts with empty achievement data, so the whole map can be compared and the match total
  // begins at zero.
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  h.loadBoard({{0, 1, CapType::Red},
               {0, 3, CapType::Red},
               {0, 5, CapType::Red},
               {2, 1, CapType::Red},
               {2, 3, CapType::Red},
               {2, 5, CapType::Red},
               {4, 1, static_cast<CapType>(301)}});
  gm.saveData->comboTimes = 1;
  std::vector<SingleCap*> six{h.at(0, 1), h.at(0, 3), h.at(0, 5), h.at(2, 1), h.at(2, 3), h.at(2, 5)};
  gm.calculateScoreAndDisplayAnimations(six);
  EXPECT_EQ(achievements(), (std::map<int, int>{{1, 1}, {5, 1}}));
  EXPECT_EQ(GameManager::current()->playerData->totalMatches, 6);
  // The last red is exchanged for the special of type 301. That sets isSpecialMatching, and the
  // flag outlasts the call: the third removal is six plain reds again, like the first, yet the
  // progress stays at 1 and 1.
  six.back() = h.at(4, 1);
  gm.calculateScoreAndDisplayAnimations(six);
  EXPECT_TRUE(gm.isSpecialMatching);
  gm.calculateScoreAndDisplayAnimations({h.at(0, 1), h.at(0, 3), h.at(0, 5), h.at(2, 1), h.at(2, 3), h.at(2, 5)});
  EXPECT_EQ(achievements(), (std::map<int, int>{{1, 1}, {5, 1}}));
}
