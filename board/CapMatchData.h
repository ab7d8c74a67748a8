#pragma once
// The state of the online round in play: counters, steps, goal parameters, the
// cell dictionary of pieces ("x,y" → piece, walked in slot order), the bonus
// word, the remaining targets, the board items and the pets.
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/OrderedDictionary.h"
#include "engine/core/Handle.h"
#include "framework/data/NSObj.h"

class Cap;
class Pet;
class RoundItemBase;
enum class RoundItemType : int;

using CapDictionary = OrderedDictionary<std::string, engine::Handle<Cap>>;

class CapMatchData : public NSObj {
 public:
  float score = 0.f;
  int round = 1;
  int currentMoveCount = 0;
  int currentRemovedCount = 0;
  int currentTargetCount = 0;
  int currentSteps = 0;
  int allDuration = 0;
  int roundPlayDuration = 0;
  std::string reachParameter1;
  std::string reachParameter2;
  std::string petCapPositions;
  int comboTimes = 0;
  int timeCount = 60;
  CapDictionary capDic;
  std::string currentWord;
  std::vector<char16_t> playingCharArray;
  std::vector<char16_t> currentWordSpawnArray;
  OrderedDictionary<int, int> currentTargetDic;
  OrderedDictionary<std::string, std::vector<RoundItemBase*>> currentRoundItemDic;
  OrderedDictionary<CapType, int> currentSpecifiedCapsDic;
  std::vector<engine::Handle<Pet>> pets;

  // Fills currentTargetDic from reachParameter1 ("kind,count|kind,count").
  void initRoundTypeSpecified();
  // Whether a board item that locks its piece lies on the cell.
  bool checkRoundItem(const std::string& posKey) const;
  bool checkRoundItem(const std::string& posKey, RoundItemType type) const;
  RoundItemBase* getRoundItem(const std::string& posKey, RoundItemType type) const;
};
