#pragma once
// The score's shared steps in the shared body (GameBody.h): where a batch's
// floating labels stand, and the achievements of a batch's size and of the
// cascade's length. What a batch scores and how its labels move are each game's.
#include <algorithm>

#include "board/BoardServices.h"
#include "board/core/GameBody.h"
#include "engine/core/Device.h"

namespace boardcore {

template <class Manager, class Piece>
void GameBody<Manager, Piece>::displayFloatScores(const std::vector<Piece*>& caps, int currentScore) {
  float minX = static_cast<float>(engine::Device::screenWidth());
  float minY = static_cast<float>(engine::Device::screenHeight());
  float maxX = 0.f, maxY = 0.f;
  for (Piece* c : caps) {
    if (!c) continue;
    const engine::Vector3 p = c->transform().localPosition();
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  const engine::Vector3 point{minX + (maxX - minX + 80.f - 100.f) * 0.5f, minY + (maxY - minY + 40.f - 100.f) * 0.5f,
                              0.f};
  derived().displayFloatScoreByPosition(point, currentScore, static_cast<int>(caps.size()));
}

template <class Manager, class Piece>
std::vector<int> GameBody<Manager, Piece>::matchAchievementKeys(int n, int comboTimes) {
  std::vector<int> keys;
  if (n == 6)
    keys = {1, 5};
  else if (n == 7)
    keys = {2, 6};
  else if (n == 8)
    keys = {3};
  else if (n == 9)
    keys = {26};
  else if (n >= 10)
    keys = {4};
  static constexpr int kComboKeys[] = {7, 29, 8, 30, 31, 9, 10};  // combo 5 to 11
  if (comboTimes >= 5 && comboTimes <= 11) keys.push_back(kComboKeys[comboTimes - 5]);
  if (comboTimes >= 3) keys.push_back(11);
  return keys;
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::achieveToGameCenter(int maxMatch) {
  if (isSpecialMatching) return;
  std::vector<int> keys = matchAchievementKeys(maxMatch, derived().saveData->comboTimes);
  if (BoardServices::totalMatches() > kManyMatches) keys.push_back(18);
  for (int key : keys) BoardServices::achieveByKey(key);
}

}  // namespace boardcore
