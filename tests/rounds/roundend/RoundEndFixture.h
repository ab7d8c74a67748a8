#pragma once
// The board-game scene of a round in play (no fill: the round row and the round
// state are set by the test), the application object with a player, and
// helpers to find the boards the round screens open and to step game time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ClassicRound.h"
#include "app/records/LocalRecords.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/NSUICanvas.h"
#include "support/BoardHarness.h"

namespace roundstest {

class RoundEndTest : public ::testing::Test {
 protected:
  void SetUp() override { makeRound(RoundType::AnyCap, 5); }

  void makeRound(RoundType type, int round) {
    harness_.reset();
    harness_ = std::make_unique<boardtest::BoardHarness>();
    gm_ = GameManager::current();
    harness_->steps(1);
    // The data folder is the process's: every round starts with music and effects on.
    gm_->localSettingsData = std::make_shared<LocalSettingsData>();
    gm_->saveLocalSettingsData();
    gm_->refreshLocalSettingData();
    game_ = &harness_->buildScene();
    if (!game_->saveData) game_->saveData = std::make_shared<CapMatchData>();
    game_->saveData->round = round;
    game_->currentClassicRound = std::make_shared<ClassicRound>();
    game_->currentClassicRound->roundType = type;
    gm_->playerData = std::make_shared<PlayerData>();
    gm_->playerData->round = round;
    harness_->steps(1);
  }

  NSUICanvas* canvas() { return gm_->canvas(); }

  // The first live board of type T in the scene, or null.
  template <class T>
  T* find() {
    for (engine::SceneObject* root : harness_->engine().roots())
      if (T* t = root->getComponentInChildren<T>(true)) return t;
    return nullptr;
  }
  template <class T>
  int count() {
    int n = 0;
    for (engine::SceneObject* root : harness_->engine().roots()) n += root->getComponentsInChildren<T>(true).size();
    return n;
  }
  // Whether a board of this type name was opened through the application's open by name.
  bool requested(const std::string& typeName) {
    for (const auto& r : gm_->boardRequests())
      if (r.typeName == typeName) return true;
    return false;
  }

  void steps(int n) { harness_->steps(n); }
  // Fixed steps of 0.02 s that make up `seconds`.
  static int stepsOf(float seconds) { return static_cast<int>(std::lround(seconds / boardtest::kStep)); }
  void seconds(float s) { steps(stepsOf(s)); }

  int played(const std::string& clip) {
    int n = 0;
    for (const auto& c : engine::AudioLog::clips()) n += c == clip;
    return n;
  }

  std::unique_ptr<boardtest::BoardHarness> harness_;
  GameManager* gm_ = nullptr;
  CoreGameManager* game_ = nullptr;
};

}  // namespace roundstest
