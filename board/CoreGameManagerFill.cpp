// The start of a new round and the fill: 60 pieces dropped in from above,
// bottom up in a snake, without a ready-made line; and the making of every new
// piece (kind, colour, bonus, shadow).
#include <algorithm>
#include <cmath>
#include <exception>

#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/BoardTemplates.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "board/hud/CountTexts.h"
#include "board/pets/Pet.h"
#include "board/PresentCaps.h"
#include "board/RoundRecords.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUICanvas.h"

// Builds a round from its table rows up to the moment the player may touch the board. startGame
// loads the rows, sets up the targets, then fills the 60 cells through
// createNoMatchingCapByCapPos, createCap and determineCreateCap, and each piece gets its own drop.
// The landing of the last piece calls onAddCapsEnd, which does the work that has to wait for the
// drop. Failures on the way are kept in setupError_ by failSetup, and startGame reads that text
// after the fill, since the fill returns nothing.
void CoreGameManager::failSetup(const std::string& message) {
  setupError_ = message;
  engine::Log::error("CoreGameManager: round {} cannot start: {}", saveData ? saveData->round : 0, message);
}

// The group must be found first, because its roundPath completes the path of the table that holds
// the round's own row. An exception from either read becomes a set-up failure, so startGame has
// just one false result to handle.
bool CoreGameManager::loadRoundRows() {
  try {
    currentClassicRoundBig = BoardServices::getClassicRoundBigByRound(saveData->round);
    if (!currentClassicRoundBig) {
      failSetup("no round group holds this round");
      return false;
    }
    currentClassicRound =
        NSEntityFactory::create<ClassicRound>(saveData->round, "Data/Tables/" + currentClassicRoundBig->roundPath);
    if (!currentClassicRound) {
      failSetup("the round row is not a round record");
      return false;
    }
  } catch (const std::exception& e) {
    failSetup(std::string("the round row cannot be read: ") + e.what());
    return false;
  }
  return true;
}

void CoreGameManager::startGame() {
  setupError_.clear();
  saveData->round = BoardServices::gameRound();
  if (!loadRoundRows()) return;
  saveData->currentSteps = currentClassicRound->steps;
  saveData->reachParameter1 = currentClassicRound->reachParameter1;
  saveData->reachParameter2 = currentClassicRound->reachParameter2;
  saveData->petCapPositions = currentClassicRound->petCapPositions;

  // The kinds are listed before checkRoundRow and before the fill, since createCap draws from
  // presentCaps and presentCapTypes.
  initPresentCapsList();
  if (!checkRoundRow()) return;

  const RoundType t = roundType();
  if (t == RoundType::AnyCap) setupRoundTypeClassicTarget();
  if (currentClassicRound->isSpecifiedCapTarget()) {
    if (t == RoundType::RandomSpecified) initRandomSpecified();
    saveData->initRoundTypeSpecified();
    setupRoundTypeSpecifiedTarget();
  }
  switch (t) {
    case RoundType::Ice:
    case RoundType::RandomIce: setupRoundTypeIceTarget(); break;
    case RoundType::Lock:
    case RoundType::RandomLock: setupRoundTypeLockTarget(); break;
    case RoundType::LockLayer3:
    case RoundType::RandomLockLayer3: setupRoundTypeLockLayer3Target(); break;
    case RoundType::LockCap:
    case RoundType::RandomLockCap: setupRoundTypeLockCapTarget(); break;
    case RoundType::CollectCoin: setupRoundTypeCollectCoinTarget(); break;
    default: break;
  }
  auto showCountdown = [this] {
    if (stepsText) {
      if (engine::Transform* parent = stepsText->transform().parent()) parent->object().setActive(false);
    }
    if (activityTimeText) activityTimeText->object().setActive(true);
  };
  if (t == RoundType::ActivityArcade) showCountdown();
  // Memory rounds are filled without the line check, so ready-made lines may stand on the board,
  // and they return before the letters, items and move count of the other rounds.
  if (t == RoundType::Memory || t == RoundType::ActivityMemory) {
    addCapsByHorizLineCheckSameCaps(false);
    if (!setupError_.empty()) return;
    addRoundCapsMemory();
    if (t == RoundType::Memory) flipCapsToInside();
    playSoundEffect("Audio/bonus_round_start");
    setupRoundTypeClassicTarget();
    setProgressBar();
    if (t == RoundType::ActivityMemory) {
      showCountdown();
      if (btnHint) btnHint->setActive(false);
      openRoundBoard("BoardActivityRoundStartMemory", false);
    }
    return;
  }
  // The specified pieces go in before the fill: the fill keeps a piece it finds in a cell and
  // draws new ones around it, so the line check takes them into account.
  if (currentClassicRound->isRandomTopSpecifiedCapTarget())
    addRandomSpecifiedCaps();
  else
    addSpecifiedCaps();
  addCapsByHorizLineCheckSameCaps(true);
  if (!setupError_.empty()) return;
  needCountMovesLeft = true;
  addLetters();
  setProgressBar();
  addItems();
  if (t == RoundType::CollectCoin) addCoins();
}

// A table that cannot be read leaves both lists empty instead of throwing, and checkPresentCaps
// turns an empty table into a set-up failure.
void CoreGameManager::initPresentCapsList() {
  presentCaps.clear();
  presentCapTypes.clear();
  if (!currentClassicRound) return;
  try {
    presentCaps = NSEntityFactory::createByName<PresentCaps>(currentClassicRound->presentCapPath);
  } catch (const std::exception& e) {
    engine::Log::error("CoreGameManager::initPresentCapsList: round {}: the present-caps table {} cannot be read: {}",
                       saveData->round, currentClassicRound->presentCapPath, e.what());
    presentCaps.clear();
  }
  // presentCapTypes holds each kind below 200 once, while presentCaps keeps repeated rows. Rows of
  // kinds 1, 1, 2 and 300 give the types 1 and 2, so a draw from the rows favours kind 1 and a
  // draw from the types does not.
  for (auto& row : presentCaps)
    if (static_cast<int>(row->capType) < 200 &&
        std::find(presentCapTypes.begin(), presentCapTypes.end(), row->capType) == presentCapTypes.end())
      presentCapTypes.push_back(row->capType);
}

bool CoreGameManager::checkPresentCaps() {
  const std::string table = currentClassicRound ? currentClassicRound->presentCapPath : std::string();
  if (presentCaps.empty()) {
    failSetup("the present-caps table \"" + table + "\" has no rows");
    return false;
  }
  for (auto& row : presentCaps) {
    // The name is built just as determineCreateCap builds it, for example Cap7 for kind 7, so a
    // kind without a class or template is reported here and not halfway through the fill.
    const std::string className = "Cap" + std::to_string(static_cast<int>(row->capType));
    if (!engine::TypeRegistry::shared().has(className) ||
        !engine::Templates::shared().has(Cap::templatePath(className))) {
      failSetup("the present-caps table \"" + table + "\" row " + std::to_string(row->id()) + " names the kind " +
                std::to_string(static_cast<int>(row->capType)) + ", which has no piece");
      return false;
    }
  }
  return true;
}

// Odd columns hold 8 cells and even columns 7, set half a cell higher, which makes 60. Indexes 0
// to 3 are the lowest cells of columns 1, 3, 5 and 7; after them come seven rows of 8 that change
// direction each time. With capSize 100 and origin 0, index 0 gives (150, 50), index 4 gives (750,
// 150) in column 7, index 11 gives (50, 100) in column 0, and index 12 starts the way back at (50,
// 200).
engine::Vector2 CoreGameManager::fillTargetPoint(int i) const {
  const int cs = capSize;
  const int ox = static_cast<int>(std::floor(capsOriginPosition.x));
  const int oy = static_cast<int>(std::floor(capsOriginPosition.y));
  if (i < 4) return {static_cast<float>(ox + 3 * cs / 2 + 2 * i * cs), static_cast<float>(oy + cs / 2)};
  const int r = (i - 4) / 8;
  const int e = (i - 4) % 8;
  const int column = (r % 2 == 0) ? 7 - e : e;
  const int h = (column % 2 == 0) ? 0 : cs / 2;
  return {static_cast<float>(ox + cs / 2 + cs * column), static_cast<float>(oy + cs * (r + 1) + h)};
}

void CoreGameManager::addCapsByHorizLineCheckSameCaps(bool isCheck) {
  const int cs = capSize;
  for (int i = 0; i < 60; ++i) {
    const engine::Vector2 target = fillTargetPoint(i);
    const CapPosition cell = getCapPositionByGLPosition(target);
    Cap* piece = capAt(cell);
    if (!piece) {
      piece = createNoMatchingCapByCapPos(cell, isCheck);
      if (!piece) return;  // the set-up failed and said why
      // The piece is entered before the next cell is drawn, because the line check searches
      // saveData->capDic and must see every earlier piece.
      addSafeDic(cell, piece);
    }
    const int kind = static_cast<int>(piece->type);
    // Counting waits until a piece is accepted, so rejected draws never reach bombCountDic; pieces
    // placed before the fill are counted here too.
    if (kind <= 200 || kind == 202) bombCountDic[piece->type] += 1;
    piece->transform().setLocalPosition({target.x, static_cast<float>(cs + 1440), 0.f});
    if (CapShadow* s = piece->capShadow.get()) s->follow();
    runFillDrop(piece, i);
  }
  playSoundEffect("Audio/intro_horizLine");
  BoardServices::playBackgroudMusic(isMemoryRound() ? "Audio/bonus_round_bg" : "Audio/bg", 1.f);
}

void CoreGameManager::runFillDrop(Cap* piece, int i) {
  const engine::Vector2 target = fillTargetPoint(i);
  // Each piece waits capSize / 4320 seconds longer than the one before. With capSize 100 and
  // origin 0, the last piece waits 5900 / 4320, about 1.37 seconds, then falls for 740 / 4320,
  // about 0.17.
  std::vector<NSFiniteTimeActionPtr> steps{
      std::make_shared<NSDelayTime>(static_cast<float>(capSize * i) / 4320.f),
      std::make_shared<NSMoveTo>(engine::Vector3{target.x, target.y, 0.f}, (1440.f - target.y) / 4320.f)};
  // No piece lands later than index 59: a step in the index adds one capSize to the delay, and the
  // target rises by at most one capSize, which shortens the fall by no more than that. The handle
  // makes the call do nothing if the manager is gone by then.
  if (i == 59) {
    engine::Handle<CoreGameManager> self(this);
    steps.push_back(std::make_shared<NSCallFunc>([self] {
      if (CoreGameManager* gm = self.get()) gm->onAddCapsEnd();
    }));
  }
  TransformExtend::runActions(&piece->transform(), std::move(steps));
}

// The piece must already carry its position, since the line search is given the piece and the
// dictionary but not pos. Special greys are refused in rows 0 and 1 whether or not they make a
// line.
bool CoreGameManager::makesLineOrForbidden(Cap* piece, CapPosition pos) {
  if (piece->isSpecialGrey() && (pos.y == 0 || pos.y == 1)) return true;
  return !findhSameCapsByTargetCap(piece, saveData->capDic).empty();
}

// Takes back a piece that was never entered in the dictionary. The letter it was given returns to
// its slot in the spawn array, so the word does not lose it. The shadow is a separate object
// reached through the piece, so it has to be destroyed first.
void CoreGameManager::rejectFillPiece(Cap* piece) {
  if (piece->bonusType == CapBonusType::Letter) {
    const int i = piece->indexChar.i;
    auto& spawn = saveData->currentWordSpawnArray;
    if (i >= 0 && static_cast<size_t>(i) < spawn.size()) spawn[static_cast<size_t>(i)] = piece->indexChar.c;
  }
  if (currentSelectCap.get() == piece) currentSelectCap.reset();
  if (CapShadow* s = piece->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
  engine::SceneObject::destroyImmediate(&piece->object());
}

// Tries each present kind with a real piece, destroys that piece again, and picks evenly among the
// kinds that fit. Uninitialized means that none did.
CapType CoreGameManager::colourWithoutLine(CapPosition pos) {
  std::vector<CapType> fits;
  for (CapType kind : presentCapTypes) {
    Cap* probe = determineCreateCap(kind);
    if (!probe) continue;
    probe->pos = pos;
    if (!makesLineOrForbidden(probe, pos)) fits.push_back(kind);
    rejectFillPiece(probe);
  }
  if (fits.empty()) return CapType::Uninitialized;
  return fits[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(fits.size())))];
}

Cap* CoreGameManager::createNoMatchingCapByCapPos(CapPosition pos, bool isCheck) {
  Cap* piece = createCap(0);
  if (!piece) return nullptr;
  piece->setCapPosition(pos);
  if (!isCheck) return piece;
  // The present kinds may not be able to avoid a line here (a table of one colour,
  // or only greys for the two bottom rows): the draws are bounded, then a present
  // colour that makes no line is chosen, and failing that the set-up stops.
  for (int draw = 1; makesLineOrForbidden(piece, pos); ++draw) {
    rejectFillPiece(piece);
    // draw counts the rejected pieces, so exactly kMaxNoMatchDraws random pieces are tried before
    // the fallback.
    if (draw >= kMaxNoMatchDraws) {
      const CapType kind = colourWithoutLine(pos);
      if (kind == CapType::Uninitialized) {
        failSetup("no present kind fits the cell " + pos.ToPosKey() + " without a line of three");
        return nullptr;
      }
      // No second check is needed: a probe of this kind has just passed at this cell and the board
      // has not changed since. This piece skips createCap, so it carries no bonus.
      piece = determineCreateCap(kind);
      if (!piece) return nullptr;
      piece->setCapPosition(pos);
      return piece;
    }
    piece = createCap(0);
    if (!piece) return nullptr;
    piece->setCapPosition(pos);
  }
  return piece;
}

// A maxMatch of 4 or more picks a special piece by the length of the match; smaller values, such
// as the 0 used by the fill, draw a row of the table.
Cap* CoreGameManager::createCap(int maxMatch) {
  if (presentCaps.empty()) {
    engine::Log::error("CoreGameManager::createCap: round {} has no present caps", saveData->round);
    return nullptr;
  }
  const auto& row = presentCaps[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(presentCaps.size())))];
  const float prMol = row->prMol;
  CapType kind = row->capType;
  if (maxMatch == 4) {
    kind = CapType::Alien;
  } else if (maxMatch == 5) {
    kind = CapType::Atomic;
  } else if (maxMatch == 6) {
    kind = CapType::Rocket;
  } else if (maxMatch >= 7) {
    kind = CapType::Bomb;
  } else if (prMol < 1.f && !(prMol * 100.f > static_cast<float>(BoardRandom::range(0, 100))) &&
             !presentCapTypes.empty()) {
    kind = presentCapTypes[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(presentCapTypes.size())))];
  }
  Cap* piece = determineCreateCap(kind);
  if (!piece) return nullptr;
  // bonusPr works the same way, so 0.05 gives a bonus on draws 0 to 4. A bonus that the round
  // cannot use becomes None and is not drawn again, which makes the real rate lower.
  if (static_cast<int>(piece->type) < 200 && currentClassicRound &&
      currentClassicRound->bonusPr * 100.f > static_cast<float>(BoardRandom::range(0, 100))) {
    CapBonusType bonus = static_cast<CapBonusType>(BoardRandom::range(1, 8));
    if (bonus == CapBonusType::Letter) {
      resetCurrentWord();
      if (isWordAddCompleted())
        bonus = CapBonusType::None;
      else
        piece->indexChar = charByWordSpawn();
    } else if (bonus == CapBonusType::Clock) {
      if (roundType() != RoundType::ActivityArcade) bonus = CapBonusType::None;
    } else if (bonus == CapBonusType::Coin) {
      bonus = CapBonusType::None;
    }
    piece->bonusType = bonus;
  }
  piece->setupBonus();
  return piece;
}

CapShadow* CoreGameManager::makeCapShadow() { return openBoardTemplate<CapShadow>("CapShadow", shadowsLayer()); }

Cap* CoreGameManager::makeCapOfClass(const std::string& className) {
  Cap* piece = openBoardTemplate<Cap>(className, capsLayer());
  if (!piece)
    engine::Log::error("CoreGameManager::determineCreateCap: round {}: no piece class {}", saveData->round, className);
  return piece;
}

// By default the colour has the same number as the kind. The kinds handled below have no colour of
// their own and get one drawn from the present types, black, or the bomb's colour.
Cap* CoreGameManager::determineCreateCap(CapType type) {
  const int kind = static_cast<int>(type);
  CapColor colour = static_cast<CapColor>(kind);
  auto presentColour = [this, kind] {
    if (presentCapTypes.empty()) return static_cast<CapColor>(kind);
    return static_cast<CapColor>(static_cast<int>(
        presentCapTypes[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(presentCapTypes.size())))]));
  };
  if (type == CapType::BlackStar || type == CapType::Paint || type == CapType::Opener)
    colour = presentColour();
  else if (kind >= 300 && kind <= 303)
    colour = CapColor::Black;
  else if (type == CapType::Bomb)
    colour = getBombColor();
  Cap* piece = makeCapOfClass("Cap" + std::to_string(kind));
  if (!piece) return nullptr;
  piece->setCapTypeAndColor(type, colour);
  // Piece and shadow are linked both ways; without a shadow the piece is still returned, which is
  // why callers test capShadow before using it.
  if (CapShadow* shadow = makeCapShadow()) {
    piece->setCapShadow(shadow);
    shadow->setCap(piece);
  }
  return piece;
}

void CoreGameManager::onAddCapsEnd() {
  // The flag lets the steps below run once, however often the call comes.
  if (onAddCapsEndExed) return;
  onAddCapsEndExed = true;
  const RoundType t = roundType();
  const bool memory = isMemoryRound();
  if (t == RoundType::Puzzle) {
    setupPuzzleLayer();
    for (auto& h : saveData->pets)
      if (Pet* pet = h.get()) pet->startCheckPositon();
  }
  addSpecifiedPositions();
  addRandomSpecifiedPositions();
  if (!memory) addMoneyItems();
  // The save follows the added positions and money items. Memory and arcade rounds are not saved
  // here.
  if (!memory && t != RoundType::ActivityArcade) saveGame();
  if (t == RoundType::ActivityArcade) startActivityArcade();
  if (currentClassicRound && !currentClassicRound->helpId.empty() && currentClassicRound->helpId != "0")
    BoardServices::showBoard(currentClassicRound->helpId);
  achievementByCountSpecialCaps();
  // Touch opens last, when everything above is in place; a memory round does not get it from here.
  if (!memory) touchEnable = true;
}
