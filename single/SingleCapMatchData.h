#pragma once
// The state of the single-player round in play: run score, round, difficulty,
// kind and mode, counters, steps, time, the caps of the board by cell key
// ("x,y", walked in slot order), the bonus word and the puzzle characters.
#include <string>
#include <vector>

#include "app/net/ServerEnums.h"
#include "app/records/RecordEnums.h"
#include "board/core/CellMap.h"
#include "engine/core/Handle.h"
#include "framework/data/NSObj.h"

class SingleCap;
class SinglePet;

using SingleCapDictionary = boardcore::CellMap<SingleCap>;

class SingleCapMatchData : public NSObj {
 public:
  float score = 0.f;
  int round = 1;
  SingleRoundDifficulty difficulty = SingleRoundDifficulty::Undefined;
  SingleRoundType roundType = SingleRoundType::Undefined;
  SingleGameMode gameMode = SingleGameMode::Undefined;
  int currentMoveCount = 0;
  int currentRemovedCount = 0;
  int currentTargetCount = 0;
  int currentSteps = 0;
  int allDuration = 0;
  std::string reachParameter1;
  std::string reachParameter2;
  std::string petCapPositions;
  int roundPlayDuration = 0;
  int comboTimes = 0;
  float levelScore = 0.f;
  int timeCount = 60;
  SingleCapDictionary capDic;
  std::string currentWord;
  std::vector<char16_t> playingCharArray;
  std::vector<char16_t> currentWordSpawnArray;
  std::vector<engine::Handle<SinglePet>> pets;
};
