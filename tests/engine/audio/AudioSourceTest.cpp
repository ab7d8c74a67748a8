/*
 * Plays generated clips through an AudioSource on a scene object and steps the engine by hand, so
 * playing time is counted in frames. Two things are observed: isPlaying() for the state of the
 * source, and AudioLog for what was started. The log is shared by all tests and records only while
 * someone listens.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"

namespace engine::test {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioLog::clear();
    engine = std::make_unique<Engine>();
    // The source lives in the engine's scene. The plain pointer must not be used once TearDown has
    // reset the engine.
    source = SceneObject::create("Sfx")->addComponent<AudioSource>();
  }
  void TearDown() override { engine.reset(); }
  std::unique_ptr<Engine> engine;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, GeneratedClipsHaveTheirLength) {
  for (const char* path : {"Audio/closeBoard", "Audio/tap_button", "Audio/wrong", "Audio/bg", "Audio/community01"}) {
    auto clip = Resources::shared().loadAudioClip(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_GT(clip->length, 0.04f) << path;
  }
}

TEST_F(AudioSourceTest, PlaysUntilTheClipIsOverAndRecordsIt) {
  auto clip = Resources::shared().loadAudioClip("Audio/closeBoard");
  ASSERT_NE(clip, nullptr);
  source->setClip(clip);
  source->play();
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(AudioLog::clips(), (std::vector<std::string>{"Audio/closeBoard"}));
  EXPECT_EQ(AudioLog::plays()[0].source, "Sfx");
  // The division is cut to whole frames, so two more are added to get past the end: a clip of 0.05
  // s gives 2 + 2 frames, or 0.08 s.
  engine->runFrames(static_cast<int>(clip->length / 0.02f) + 2, 0.02f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysOnAndStopEnds) {
  source->setClip(Resources::shared().loadAudioClip("Audio/bg"));
  source->setLoop(true);
  source->play();
  // 400 frames of 0.02 s are 8 seconds of playing.
  engine->runFrames(400, 0.02f);
  EXPECT_TRUE(source->isPlaying());
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  source->unPause();
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceKeepsItsClipButStaysSilent) {
  source->setEnabled(false);
  source->setClip(Resources::shared().loadAudioClip("Audio/wrong"));
  source->play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioLog::plays().empty());
  EXPECT_NE(source->clip(), nullptr);
  source->setEnabled(true);
  // The play() made while disabled is not made up for later, so the source has to be started
  // again.
  source->play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTakingTheSource) {
  source->playOneShot(Resources::shared().loadAudioClip("Audio/click"));
  // A one-shot is logged but does not count as the source playing.
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(AudioLog::plays().size(), 1u);
  EXPECT_TRUE(AudioLog::plays()[0].oneShot);
  source->playOneShot(nullptr);  // a missing clip plays nothing
  EXPECT_EQ(AudioLog::plays().size(), 1u);
}

TEST_F(AudioSourceTest, KeepsNothingWhileNobodyListens) {
  auto clip = Resources::shared().loadAudioClip("Audio/closeBoard");
  ASSERT_NE(clip, nullptr);
  source->setClip(clip);
  AudioLog::stopListening();
  EXPECT_FALSE(AudioLog::listening());
  for (int i = 0; i < 1000; ++i) {
    source->play();
    source->playOneShot(clip);
  }
  EXPECT_TRUE(AudioLog::plays().empty());
  // Playing itself does not depend on the log.
  EXPECT_TRUE(source->isPlaying());
  AudioLog::listen();
  source->playOneShot(clip);
  EXPECT_EQ(AudioLog::clips(), (std::vector<std::string>{"Audio/closeBoard"}));
  AudioLog::stopListening();
  source->play();
  EXPECT_TRUE(AudioLog::plays().empty());
  // SetUp clears the log but does not call listen(), so listening is turned on again for the tests
  // that follow.
  AudioLog::listen();
}

}  // namespace engine::test
