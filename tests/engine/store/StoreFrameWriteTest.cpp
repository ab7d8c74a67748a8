// The store writes once per frame at most, off the main thread, and a kill at
// any moment leaves the file at the end of some frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreFrameWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("capsgame-storeframes-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    engine.reset();
    fs::remove_all(dir);
  }
  // What the file holds now, read without a store (a store opened here would first have the others write).
  std::string onDisk(const std::string& key) const {
    std::ifstream in(dir / PreferenceStore::kDefaultFileName);
    if (!in) return "none";
    const auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains(key) ? j[key].get<std::string>() : "none";
  }

  fs::path dir;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(StoreFrameWriteTest, AThousandSavesInOneFrameCostOneWriteAtItsEnd) {
  PreferenceStore store(dir.string());
  for (int i = 0; i < 1000; ++i) {
    store.setString("count", std::to_string(i));
    ASSERT_TRUE(store.save());
  }
  EXPECT_EQ(store.writeCount(), 0u);  // saving only marks the store
  EXPECT_EQ(onDisk("count"), "none");
  engine->step(0.016f);
  engine->setApplicationPaused(true);  // waits for the writer
  EXPECT_EQ(store.writeCount(), 1u);
  EXPECT_EQ(onDisk("count"), "999");

  // Frames that save nothing write nothing.
  engine->setApplicationPaused(false);
  engine->runFrames(5, 0.016f);
  engine->setApplicationPaused(true);
  EXPECT_EQ(store.writeCount(), 1u);
}

TEST_F(StoreFrameWriteTest, EachFrameThatSavedEndsInOneHandOverAndTheLastOneWins) {
  PreferenceStore store(dir.string());
  for (int frame = 1; frame <= 10; ++frame) {
    for (int i = 0; i < 50; ++i) {
      store.setString("frame", std::to_string(frame));
      store.save();
    }
    engine->step(0.016f);
  }
  engine->setApplicationPaused(true);
  // The writer takes the newest hand-over: a slow device skips the ones in between.
  EXPECT_GE(store.writeCount(), 1u);
  EXPECT_LE(store.writeCount(), 10u);
  EXPECT_EQ(onDisk("frame"), "10");
}

TEST_F(StoreFrameWriteTest, PauseFlushAndClosingWriteWhatWasSavedAtOnce) {
  struct Case {
    const char* what;
    void (*write)(Engine&, std::unique_ptr<PreferenceStore>&);
  };
  const Case cases[] = {
      {"going to the background", [](Engine& e, std::unique_ptr<PreferenceStore>&) { e.setApplicationPaused(true); }},
      {"flush", [](Engine&, std::unique_ptr<PreferenceStore>& s) { EXPECT_TRUE(s->flush()); }},
      {"the store closing (quit)", [](Engine&, std::unique_ptr<PreferenceStore>& s) { s.reset(); }},
  };
  for (const Case& c : cases) {
    engine->setApplicationPaused(false);
    auto store = std::make_unique<PreferenceStore>(dir.string());
    store->setString("what", c.what);
    ASSERT_TRUE(store->save());
    c.write(*engine, store);  // no frame ends in between
    EXPECT_EQ(onDisk("what"), c.what);
  }
}

// A store opened on a file that another one of the process saved to reads what was saved (the
// application closing and starting again in one test).
TEST_F(StoreFrameWriteTest, AStoreOpenedOnTheSameFileReadsWhatTheOtherSaved) {
  PreferenceStore first(dir.string());
  first.setString("a", "1");
  ASSERT_TRUE(first.save());
  PreferenceStore second(dir.string());
  EXPECT_EQ(second.getString("a"), "1");
}

TEST_F(StoreFrameWriteTest, ChangesNeverSavedAreNotWrittenByThePause) {
  PreferenceStore store(dir.string());
  store.setString("kept", "1");
  ASSERT_TRUE(store.flush());
  store.setString("unsaved", "1");
  engine->setApplicationPaused(true);
  engine->step(0.016f);
  EXPECT_EQ(onDisk("kept"), "1");
  EXPECT_EQ(onDisk("unsaved"), "none");
  EXPECT_EQ(store.writeCount(), 1u);
}

// The writer program is killed (SIGKILL) at random moments while it saves frame after frame. After
// each kill the file must read as the end of one frame: every key of the same frame, no damaged
// file set aside, never older than the last frame the program saw flushed, never older than before.
TEST_F(StoreFrameWriteTest, AKillAtAnyMomentLeavesTheFileAtTheEndOfSomeFrame) {
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> lifeMicroseconds(0, 30000);
  long before = 0;
  int kills = 0, midWrite = 0, advanced = 0;
  for (int run = 0; run < 220; ++run) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(STORE_CRASH_WRITER, STORE_CRASH_WRITER, dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(lifeMicroseconds(random)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself (status " << status << ")";
    ++kills;
    std::string printed;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    long flushed = 0;
    // The last complete line is the newest frame known to be on the device.
    if (const auto end = printed.rfind('\n'); end != std::string::npos) {
      const auto begin = end == 0 ? std::string::npos : printed.rfind('\n', end - 1);
      const auto from = begin == std::string::npos ? 0 : begin + 1;
      flushed = std::stol(printed.substr(from, end - from));
    }

    midWrite += fs::exists(dir / "prefs.json.tmp");
    LogCapture log;
    PreferenceStore store(dir.string());
    EXPECT_FALSE(log.contains("kept as", LogLevel::Error)) << "run " << run;
    const long frame = std::stol(store.getString("frame", "0"));
    EXPECT_GE(frame, flushed) << "run " << run;
    EXPECT_GE(frame, before) << "run " << run;
    if (frame > 0) {
      const std::string prefix = std::to_string(frame) + "x";
      for (int k = 0; k < 40; ++k)
        ASSERT_EQ(store.getString("key" + std::to_string(k)).rfind(prefix, 0), 0u)
            << "run " << run << ": key" << k << " is not of frame " << frame;
    }
    advanced += frame > before;
    before = frame;
  }
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".corrupt") << e.path();
  EXPECT_GE(kills, 200);
  EXPECT_GT(advanced, 0) << "the writer never got a frame written";
  RecordProperty("kills", kills);
  RecordProperty("killedDuringAWrite", midWrite);
  RecordProperty("runsThatAdvanced", advanced);
  std::printf("%d kills, %d during a write (temporary file left), %d runs advanced the file to frame %ld\n", kills,
              midWrite, advanced, before);
}

}  // namespace
