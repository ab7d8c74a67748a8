/*
 * Animates a small character that rides a board piece: frame lists picked by state, a jump when
 * its piece leaves the cell, and sleep after a long quiet spell. State changes pass through
 * changeState, which stops running actions and loads the new state's frames; playFrames then steps
 * through them as time is fed in. followPiece and landOn form a pair, one starting the jump and
 * the other ending it, while flyToPosition runs a timed flight of its own. A role's frame table
 * has to be filled before initData, because entering a state copies its list.
 */
#include "board/core/PuzzleCharacter.h"

#include <charconv>
#include <initializer_list>
#include <string>
#include <utility>

#include "board/core/FixedStepTime.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/actions/NSActions.h"
#include "framework/actions/TransformExtend.h"
#include "framework/data/NSGameManager.h"

namespace boardcore {

namespace {
// Gives one part more than there are separators, empty parts included: "a||b" gives "a", "" and
// "b", and a text without a separator comes back whole. The result is therefore never empty.
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at = text.find(by); at != std::string::npos; at = text.find(by, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

// The whole text must be a decimal integer that fits an int. A minus sign is accepted; a space, a
// plus sign, trailing characters or an overflow give none.
std::optional<int> number(const std::string& text) {
  int v = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// A cell written "x,y"; none unless both are numbers.
std::optional<CapPosition> cellOf(const std::string& text) {
  const auto parts = split(text, ',');
  // Parts after the second are ignored, so "3,4,5" reads as the cell 3,4.
  if (parts.size() < 2) return std::nullopt;
  const auto x = number(parts[0]), y = number(parts[1]);
  if (!x || !y) return std::nullopt;
  return CapPosition{*x, *y};
}

// A frame list written as runs: {frame, count}, ...
std::vector<int> runs(std::initializer_list<std::pair<int, int>> parts) {
  std::vector<int> out;
  for (auto [frame, count] : parts) out.insert(out.end(), static_cast<size_t>(count), frame);
  return out;
}
}  // namespace

// Each side of the '|' is read on its own: "3,4|x" gives the first cell and leaves the second
// unset. Without a '|' both stay unset.
std::array<std::optional<CapPosition>, 2> characterCells(const std::string& petCapPositions) {
  std::array<std::optional<CapPosition>, 2> out;
  const auto parts = split(petCapPositions, '|');
  if (parts.size() < 2) return out;
  for (size_t i = 0; i < 2; ++i) out[i] = cellOf(parts[i]);
  return out;
}

// ---------------------------------------------------------------- frame tables

void PuzzleCharacter::setMaleFrames() {
  // A repeated frame is how a pose is held, since each entry lasts one delay: {0, 11} holds frame
  // 0 for 11 × 0.12 = 1.32 s, a little longer in practice because steps fall on calls of
  // playFrames.
  indexIdle = runs({{4, 3}, {0, 11}, {1, 3}, {0, 11}, {4, 3}, {0, 16}, {12, 1}, {13, 14}, {12, 1}, {0, 11}});
  delayIdle = 0.12f;
  indexScorn = runs({{5, 4}, {6, 4}});
  indexSad = {13};
  indexDepressed = {9, 10};
  indexSleep = {11};
  indexAngry = {12, 13};
  indexJump.clear();
  for (int i = 0; i < 8; ++i) indexJump.insert(indexJump.end(), {18, 19});
}

// The idle list is three passes of stand, look and stand again, differing only in the look: 20 + 6
// + 7, 20 + 6 + 7 and 20 + 20 + 7 entries, 113 in all.
void PuzzleCharacter::setFemaleFrames() {
  std::vector<int> idle;
  for (int third = 0; third < 3; ++third) {
    const std::vector<int> stand = runs({{4, 1}, {11, 1}, {4, 1}, {3, 17}});
    idle.insert(idle.end(), stand.begin(), stand.end());
    const std::vector<int> look = third == 0 ? runs({{0, 6}}) : third == 1 ? runs({{1, 6}}) : runs({{6, 20}});
    idle.insert(idle.end(), look.begin(), look.end());
    // Seven entries of frame 3: the count comes before the value here, the reverse of the pairs
    // given to runs.
    idle.insert(idle.end(), 7, 3);
  }
  indexIdle = std::move(idle);
  delayIdle = 0.08f;
  indexScorn = {5, 6};
  indexSad = {7, 8};
  indexDepressed = {9, 10};
  indexSleep = {11};
  indexAngry = {12, 13};
  indexJump = {14, 15, 16, 17, 18, 19};
}

void PuzzleCharacter::buildLayout(std::vector<std::shared_ptr<engine::Sprite>> frames) {
  engine::SceneObject& root = object();
  root.useTransform<engine::RectTransform>().setSizeDelta({96.f, 96.f});
  auto* face = engine::SceneObject::create("CapImg", &root.transform());
  auto* img = face->addComponent<engine::Image>();
  img->rectTransform().setSizeDelta({96.f, 96.f});
  img->setRaycastTarget(false);
  // The picture stands on the cap: its feet at the character's origin.
  img->transform().setLocalPosition({0.f, 40.f, 0.f});
  auto* zzObj = engine::SceneObject::create("zzSprite", &root.transform());
  auto* zz = zzObj->addComponent<engine::Image>();
  zz->rectTransform().setSizeDelta({40.f, 40.f});
  zz->setRaycastTarget(false);
  zz->setSprite(engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + "Pet/zz"));
  zz->transform().setLocalPosition({36.f, 96.f, 0.f});
  zzObj->setActive(false);
  CapImg_ = img;
  zzSprite_ = zz;
  sprites = std::move(frames);
  // Gives a picture before any state has started; with an empty list the image gets no sprite and
  // showFrame later rejects every index.
  if (!sprites.empty()) img->setSprite(sprites.front());
}

void PuzzleCharacter::initData() {
  timeIndexer = 0;
  positionIndexer = 0;
  changeState(MCRoleState::Idle);
}

// Returns a copy. A state without a list gives an empty one, on which playFrames does nothing, so
// the last picture stays.
std::vector<int> PuzzleCharacter::getMCRoleStateArray(MCRoleState s) const {
  switch (s) {
    case MCRoleState::Idle: return indexIdle;
    case MCRoleState::Scorn: return indexScorn;
    case MCRoleState::Sad: return indexSad;
    case MCRoleState::Depressed: return indexDepressed;
    case MCRoleState::Sleep: return indexSleep;
    case MCRoleState::Angry: return indexAngry;
    case MCRoleState::Jump: return indexJump;
    default: return {};
  }
}

float PuzzleCharacter::getMCRoleStateDelayTime(MCRoleState s) const {
  switch (s) {
    case MCRoleState::Idle: return delayIdle;
    case MCRoleState::Scorn: return delayScorn;
    case MCRoleState::Sad: return delaySad;
    case MCRoleState::Depressed: return delayDepressed;
    case MCRoleState::Sleep: return delaySleep;
    case MCRoleState::Angry: return delayAngry;
    case MCRoleState::Jump: return delayJump;
    default: return 0.15f;
  }
}

// ---------------------------------------------------------------- states and frames

void PuzzleCharacter::startAnimation(MCRoleState s) {
  state = s;
  currentAnimationFrame = getMCRoleStateArray(s);
  currentDelayTime = getMCRoleStateDelayTime(s);
  animTimer = 0.f;
  frameIndex = 0;
  // Makes the next playFrames show the first entry at once instead of waiting out a delay.
  isExe = false;
  isStart = true;
}

void PuzzleCharacter::stopAnimation() { isStart = false; }

void PuzzleCharacter::changeState(MCRoleState newState) {
  // Asking for the current state again must not restart its frames or cut off its running actions.
  if (newState == currentState) return;
  stopAnimation();
  // Also ends a move or scaling in progress, so a caller that wants actions in the new state has
  // to start them after this call.
  TransformExtend::stopAllAction(&transform());
  startAnimation(newState);
  if (engine::Image* zz = zzSprite_.get()) {
    TransformExtend::stopAllAction(&zz->transform());
    if (newState == MCRoleState::Sleep) {
      zz->object().setActive(true);
      // One second per pulse: half a second to scale 0.9, half a second to 0.5, until the next
      // state change stops it.
      auto pulse = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
          std::make_shared<NSScaleTo>(0.9f, 0.5f), std::make_shared<NSScaleTo>(0.5f, 0.5f)});
      TransformExtend::runAction(&zz->transform(), std::make_shared<NSRepeatForever>(pulse));
    } else {
      zz->object().setActive(false);
    }
  }
  currentState = newState;
}

void PuzzleCharacter::changeIdel() { changeState(MCRoleState::Idle); }

void PuzzleCharacter::showFrame(int spriteIndex) {
  engine::Image* img = CapImg_.get();
  if (!img || spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= sprites.size()) return;
  img->setSprite(sprites[static_cast<size_t>(spriteIndex)]);
}

// Shows an entry once, then waits until the timer reaches the delay; the following entry appears
// on the call after that. With a delay of 0.12 and dt of 0.05, the first entry lasts four calls
// and later ones three, as the call that resets the timer already adds its own dt.
void PuzzleCharacter::playFrames(float dt) {
  if (!isStart || currentAnimationFrame.empty()) return;
  if (!isExe) {
    showFrame(currentAnimationFrame[static_cast<size_t>(frameIndex)]);
    ++frameIndex;
    isExe = true;
  }
  if (animTimer >= currentDelayTime) {
    animTimer = 0.f;
    isExe = false;
    // Wrapping here, before the next entry is shown, keeps the index inside the list.
    if (frameIndex >= static_cast<int>(currentAnimationFrame.size())) frameIndex = 0;
  }
  animTimer += dt;
}

// ---------------------------------------------------------------- riding

void PuzzleCharacter::startCheckPositon() { isStartCheckPositon = true; }

void PuzzleCharacter::clearTimeIndexer() {
  isStartCheckPositon = false;
  timeIndexer = 0;
}

void PuzzleCharacter::tappedByplayer() {
  // Restarting this count alone postpones sleep, because sleepTick needs both counts past the
  // limit.
  timeIndexer = 0;
  changeState(MCRoleState::Idle);
}

// Off its cell, the piece triggers one jump, and the scale grows only on that entry. During a jump
// the character keeps following the same piece, but holds still for a changed one until landOn;
// otherwise it stands kStandTop above the piece.
void PuzzleCharacter::followPiece(engine::Vector3 at, engine::Vector3 cellAt, bool isCapChanged) {
  const bool onItsCell = distance(at, cellAt) <= kOnCell;
  if (currentState == MCRoleState::Jump && currentFlyCapChanged) {
    // Waiting for the new piece to land (or flying in).
  } else if (currentState != MCRoleState::Jump && !onItsCell) {
    transform().setLocalScale(transform().localScale() * kJumpScale);
    positionIndexer = 0;
    currentFlyCapChanged = isCapChanged;
    changeState(MCRoleState::Jump);
    isFlyCheck = true;
  } else {
    transform().setLocalPosition({at.x, at.y + static_cast<float>(kStandTop), at.z});
  }
}

void PuzzleCharacter::landOn(engine::Vector3 pieceAt, engine::Vector3 cellAt) {
  if (distance(pieceAt, cellAt) > kOnCell) return;
  // Set outright rather than divided by kJumpScale, so no rounding error builds up over many
  // jumps.
  transform().setLocalScale({1.f, 1.f, 1.f});
  changeState(MCRoleState::Idle);
  isFlyCheck = false;
}

void PuzzleCharacter::flyToPosition(engine::Vector3 point) {
  transform().setLocalScale(transform().localScale() * kJumpScale);
  // Keeps followPiece from moving the character while the flight's own action does.
  currentFlyCapChanged = true;
  positionIndexer = 0;
  changeState(MCRoleState::Jump);
  engine::Handle<PuzzleCharacter> self(this);
  TransformExtend::runActions(&transform(),
                              {std::make_shared<NSMoveTo>(point, 1.f), std::make_shared<NSCallFunc>([self] {
                                 if (PuzzleCharacter* p = self.get()) p->changeIdel();
                               })});
  // Runs beside the move: 0.8 s of waiting and 0.2 s of shrinking end together with the 1 s
  // flight.
  TransformExtend::runActions(&transform(),
                              {std::make_shared<NSDelayTime>(0.8f), std::make_shared<NSScaleTo>(1.f, 0.2f)});
}

// ---------------------------------------------------------------- the 0.1 s clock

void PuzzleCharacter::sleepTick(float dt) {
  updateStateDelta += dt;
  if (!reachedSeconds(updateStateDelta, kTickSeconds)) return;
  // The surplus is dropped, so a long dt counts as one tick.
  updateStateDelta = 0.f;
  ++timeIndexer;
  ++positionIndexer;
  const engine::Vector3 now = transform().position();
  // Compares the world position, so being carried by a moving parent also counts as movement and
  // restarts the stillness count.
  if (now.x != lastPosition.x || now.y != lastPosition.y || now.z != lastPosition.z) {
    lastPosition = now;
    positionIndexer = 0;
  }
  if (timeIndexer > kIdelDuration && positionIndexer > kIdelDuration && currentState != MCRoleState::Sleep)
    changeState(MCRoleState::Sleep);
}

}  // namespace boardcore
