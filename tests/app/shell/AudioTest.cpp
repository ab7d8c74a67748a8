// Music and the eleven sound-effect channels, with the settings applied.
#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Assets.h"
#include "ShellTestSupport.h"

namespace {

// Plays music and effects through the application object and checks the state of its audio sources
// together with the log of started clips. Each test takes a started manager, calls its play, pause
// or settings methods, and advances frames where time has to pass. Effects share a fixed set of
// channels, while music has one source of its own. The log is static and so shared between tests,
// which is why it is cleared after the base setup and before each test body.
class AudioTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::AudioLog::clear();
  }
  // Counts just the effect channels, so playing music doesn't change the result.
  int playingEffects(GameManager* gm) {
    int n = 0;
    for (auto* s : gm->effectSources()) n += s->isPlaying() ? 1 : 0;
    return n;
  }
};

TEST_F(AudioTest, TwelveEffectsInOneFrameTheTwelfthIsDropped) {
  GameManager* gm = startedGameManager();
  // No frame runs between the calls, so no channel can finish and become free. Calls 0 to 10 fill
  // the eleven channels, and call 11, the only one with another clip, finds none left.
  for (int i = 0; i < 12; ++i) gm->playSoundEffect(i < 11 ? "Audio/tap_button" : "Audio/bomb");
  EXPECT_EQ(playingEffects(gm), 11);
  const auto clips = engine::AudioLog::clips();
  EXPECT_EQ(clips.size(), 11u);
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "Audio/bomb"), 0);
  // Channels are taken in order and none was cut short.
  for (auto* s : gm->effectSources()) {
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->path, "Audio/tap_button");
  }
  EXPECT_FALSE(gm->backgroudMusic->isPlaying());
}

TEST_F(AudioTest, AFinishedChannelIsTakenAgainFirst) {
  GameManager* gm = startedGameManager();
  gm->playSoundEffect("Audio/tap_button");
  gm->playSoundEffect("Audio/swap");
  // The limit of 120 frames turns a clip that never ends into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 120 && gm->soundEffect->isPlaying(); ++i) frame();
  ASSERT_FALSE(gm->soundEffect->isPlaying());
  // The first channel is idle again, so the third effect goes there rather than to the next unused
  // channel.
  gm->playSoundEffect("Audio/wrong");
  EXPECT_EQ(gm->soundEffect->clip()->path, "Audio/wrong");
}

TEST_F(AudioTest, EffectsOffPlaysNothing) {
  GameManager* gm = startedGameManager();
  gm->localSettingsData->soundEffect = SoundState::Off;
  // The changed field is applied to the sources by this call, so it has to come before the effect
  // is played.
  gm->refreshLocalSettingData();
  gm->playSoundEffect("Audio/tap_button");
  EXPECT_EQ(playingEffects(gm), 0);
  EXPECT_TRUE(engine::AudioLog::plays().empty());
  // The source got the clip but stayed silent.
  ASSERT_NE(gm->soundEffect->clip(), nullptr);
  EXPECT_EQ(gm->soundEffect->clip()->path, "Audio/tap_button");
}

TEST_F(AudioTest, MusicOffSetsTheClipButDoesNotStart) {
  GameManager* gm = startedGameManager();
  gm->localSettingsData->music = SoundState::Off;
  gm->refreshLocalSettingData();
  // Clip, loop flag and volume are all set although nothing plays, so the source is already
  // prepared while music is off.
  gm->playBackgroudMusic("Audio/bg", 0.5f);
  EXPECT_FALSE(gm->backgroudMusic->isPlaying());
  ASSERT_NE(gm->backgroudMusic->clip(), nullptr);
  EXPECT_EQ(gm->backgroudMusic->clip()->path, "Audio/bg");
  EXPECT_TRUE(gm->backgroudMusic->loop());
  EXPECT_FLOAT_EQ(gm->backgroudMusic->volume(), 0.5f);
}

TEST_F(AudioTest, MusicLoopsRestartsPausesAndResumes) {
  GameManager* gm = startedGameManager();
  gm->playBackgroudMusic("Audio/seawave");
  // Ten frames move the position past zero; without them the later check for a restart at zero
  // would prove nothing.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_GT(gm->backgroudMusic->time(), 0.f);
  gm->playBackgroudMusic("Audio/seawave");  // the same clip again starts from its beginning
  EXPECT_EQ(gm->backgroudMusic->time(), 0.f);
  EXPECT_TRUE(gm->backgroudMusic->isPlaying());
  gm->pauseBackgroudMusic();
  EXPECT_FALSE(gm->backgroudMusic->isPlaying());
  gm->resumeBackgroudMusic();
  EXPECT_TRUE(gm->backgroudMusic->isPlaying());
  gm->stopBackgroudMusic();
  EXPECT_FALSE(gm->backgroudMusic->isPlaying());
  // Resuming works after a stop as well as after a pause.
  gm->resumeBackgroudMusic();
  EXPECT_TRUE(gm->backgroudMusic->isPlaying());
  const auto& plays = engine::AudioLog::plays();
  ASSERT_FALSE(plays.empty());
  EXPECT_TRUE(plays.front().loop);
  EXPECT_EQ(plays.front().clip, "Audio/seawave");
}

TEST_F(AudioTest, PauseAndGoOnOfAnySource) {
  GameManager* gm = startedGameManager();
  // A null source is accepted by both calls and ignored.
  gm->pauseMusic(nullptr);
  gm->goonMusic(nullptr);
  gm->playBackgroudMusic("Audio/bg");
  gm->pauseMusic(gm->backgroudMusic.get());
  EXPECT_FALSE(gm->backgroudMusic->isPlaying());
  gm->goonMusic(gm->backgroudMusic.get());
  EXPECT_TRUE(gm->backgroudMusic->isPlaying());
}

TEST_F(AudioTest, AMissingSoundPlaysNothing) {
  GameManager* gm = startedGameManager();
  // A path with no clip behind it leaves all the channels idle.
  gm->playSoundEffect("Audio/no_such_sound");
  EXPECT_EQ(playingEffects(gm), 0);
}

}  // namespace
