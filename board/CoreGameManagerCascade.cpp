// The cascade after a move: the batch is grouped by line tag and turned over one
// piece per group every 0.2 s, then removed; the pieces above fall into the gaps,
// new pieces drop in from above the board, and the fallen pieces are searched
// again until the board settles. Every wait counts fixed steps.
#include <algorithm>

#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace {
constexpr float kFlipRoundSeconds = 0.2f;
constexpr float kAfterFlipsSeconds = 0.5f;
constexpr float kBetweenBatchesSeconds = 0.1f;

template <class T>
bool has(const std::vector<T>& list, const T& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}
bool hasCap(const std::vector<engine::Handle<Cap>>& list, const Cap* c) {
  return std::any_of(list.begin(), list.end(), [c](const engine::Handle<Cap>& h) { return h.get() == c; });
}
}  // namespace

// ---------------------------------------------------------------- fixed-step waits

engine::Task CoreGameManager::waitFixedSeconds(float seconds, bool exceed) {
  if (!fixedStepHook_) {
    // Counted after every component's fixed step, so that a wait begun by an
    // action during a step counts that step, as the actions themselves do.
    engine::Handle<CoreGameManager> self(this);
    fixedStepHook_ = engine::Engine::current().addHook(engine::Engine::Hook::AfterFixedStep, [self] {
      if (CoreGameManager* gm = self.get()) ++gm->fixedStepCount_;
    });
  }
  float sum = 0.f;
  long long seen = fixedStepCount_;
  auto due = [&sum, &seconds, exceed] { return exceed ? sum > seconds : sum >= seconds; };
  while (!due()) {
    auto stepped = [this, seen] { return fixedStepCount_ > seen; };
    co_await engine::waitUntil(stepped);
    for (; seen < fixedStepCount_ && !due(); ++seen) sum += engine::Time::fixedDeltaTime();
    seen = fixedStepCount_;
  }
}

// ---------------------------------------------------------------- the start of a move

void CoreGameManager::startFlipSetComboTimesAndMoveCount(bool isUseStep) {
  saveData->comboTimes = 1;
  saveData->currentMoveCount += 1;
  if (isUseStep) saveData->currentSteps -= 1;
}

void CoreGameManager::checkSameCap(Cap* touchcap) {
  touchEnable = false;
  currentSelectCap.reset();
  startFlipSetComboTimesAndMoveCount(false);
  std::vector<Cap*> lines = touchcap ? findhSameCapsByTargetCap(touchcap, saveData->capDic) : std::vector<Cap*>{};
  if (!lines.empty())
    flipWillRemovedCaps(lines);
  else
    touchEnable = true;
}

// ---------------------------------------------------------------- a batch and its flips

void CoreGameManager::addWillRemovedCaps(Cap* cap) {
  if (!cap) return;
  if (!hasCap(willRemovedCaps, cap)) willRemovedCaps.emplace_back(cap);
  std::vector<engine::Handle<Cap>>& group = allCategoryArr[cap->tagIndex];
  if (!hasCap(group, cap)) group.emplace_back(cap);
}

void CoreGameManager::clearAllCategoryArr() { allCategoryArr.clear(); }

void CoreGameManager::flipWillRemovedCaps(const std::vector<Cap*>& caps) {
  if (caps.empty()) return;
  clearSpecifiedCapsDic();
  willRemovedCaps.clear();
  clearAllCategoryArr();
  for (Cap* c : caps) {
    addWillRemovedCaps(c);
    checkHackerCaps(c);
  }
  const std::vector<engine::Handle<Cap>> specified = willRemoveSpecifiedCaps;
  for (auto& h : specified) addWillRemovedCaps(h.get());
  startTask(updateFlipCap(kFlipRoundSeconds));
}

engine::Task CoreGameManager::updateFlipCap(float duration) {
  std::vector<std::vector<engine::Handle<Cap>>> groups = allCategoryArr.values();
  size_t rounds = 0;
  for (auto& g : groups) rounds = std::max(rounds, g.size());
  for (size_t i = 0; i < rounds; ++i) {
    for (auto& g : groups) {
      if (i >= g.size()) continue;
      if (Cap* c = g[i].get()) {
        c->state = GameCharacterState::CapFlip;
        c->playFlipActionWithSoundAndDisplayBonus(true);
      }
    }
    engine::Task wait = waitFixedSeconds(duration, false);
    co_await std::move(wait);
  }
  clearAllCategoryArr();
  engine::Task wait = waitFixedSeconds(kAfterFlipsSeconds, false);
  co_await std::move(wait);
  removeSameCapsAndAddNewCaps();
}

// ---------------------------------------------------------------- removal, refill and fall

void CoreGameManager::removeSameCapsAndAddNewCaps() {
  std::vector<Cap*> batch;
  for (auto& h : willRemovedCaps)
    if (Cap* c = h.get()) batch.push_back(c);
  removeSameCaps(std::move(batch), true);
}

void CoreGameManager::removeNodeAfterAnimation(Cap* cap) {
  if (!cap) return;
  if (CapShadow* s = cap->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
  engine::SceneObject::destroyImmediate(&cap->object());
}

void CoreGameManager::removeSameCaps(std::vector<Cap*> W, bool isAddCaps) {
  int n = static_cast<int>(W.size());
  if (useTools) {
    useTools = false;
    n = 0;
  }
  int k = -1;
  if (roundType() == RoundType::AnyCap && currentClassicRound && currentClassicRound->id() <= 1)
    n = 0;
  else if (n > 0)
    k = BoardRandom::range(0, n);
  if (W.empty()) return;

  calculateScoreAndDisplayAnimations(W);
  playCombosSound();

  // The cells left empty, by column, for the fall below.
  std::vector<CapPosition> removedCells;
  removedCells.reserve(W.size());
  for (Cap* w : W) removedCells.push_back(w->pos);
  int columnCount[8] = {};
  engine::Random& fx = BoardRandom::effects();
  engine::Transform* flyLayer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;

  for (size_t j = 0; j < W.size(); ++j) {
    Cap* w = W[j];
    const CapPosition cell = w->pos;
    removeSafeDic(cell);
    removeSpecifiedCapsDic(w);
    // A piece off the board takes no more taps or drags: flying over the board it
    // would hide the pieces below it from the pointer, and a tap on it would
    // select a piece that no longer has a cell.
    w->closeClick();
    if (!w->object().activeSelf()) {
      // A piece already hidden (a special cap that fired) would never finish a
      // fly-off, since actions pause on inactive objects: it goes at once.
      removeNodeAfterAnimation(w);
    } else {
      const engine::Vector3 p = w->transform().localPosition();
      const int s = fx.range(0, 2) == 0 ? 1 : -1;
      const int d = fx.range(100, 240);
      const int u = fx.range(0, 5);
      const engine::Vector2 end{p.x + static_cast<float>(s * d * kPadRadioWidth), -81.f};
      engine::Handle<CoreGameManager> self(this);
      engine::Handle<Cap> gone(w);
      std::vector<NSFiniteTimeActionPtr> flight;
      if (auto path = moveWithParabola(w, {p.x, p.y}, end, 0.7f + 0.1f * static_cast<float>(u))) flight.push_back(path);
      flight.push_back(std::make_shared<NSCallFunc>([self, gone] {
        if (CoreGameManager* gm = self.get()) gm->removeNodeAfterAnimation(gone.get());
      }));
      if (static_cast<int>(w->type) < 300) {
        bubbleParticle(w);
        if (w->bonusType == CapBonusType::Letter)
          startLetterFlyAnimation(w);
        else
          w->removeChildBonus();
      }
      CapShadow* shadow = w->capShadow.get();
      if (flyLayer) {
        w->transform().setParent(flyLayer, false);
        if (shadow) shadow->transform().setParent(flyLayer, false);
      }
      const float turn = 360.f * static_cast<float>(fx.range(0, 2));
      TransformExtend::runActions(&w->transform(), std::move(flight));
      TransformExtend::runAction(&w->transform(), std::make_shared<NSRotateBy>(turn, 1.f));
      w->startAnimation(GameCharacterState::CapFallOff);
      if (shadow) {
        TransformExtend::runAction(&shadow->transform(), std::make_shared<NSRotateBy>(turn, 1.f));
        shadow->startAnimation(GameCharacterState::CapFallOff);
      }
    }
    if (!isAddCaps) continue;
    int m = static_cast<int>(j) == k ? n : 0;
    if (m <= 3 && !defineMatch.empty()) {
      m = defineMatch.front();
      defineMatch.erase(defineMatch.begin());
    }
    Cap* fresh = createCap(m);
    if (!fresh) continue;
    const int column = std::clamp(cell.x, 0, 7);
    const int y0 = (cell.x % 2 == 0) ? kMaxY + 1 : kMaxY + 2;
    const CapPosition above{cell.x, y0 + 2 * columnCount[column]};
    fresh->setCapPosition(above);
    fresh->transform().setLocalPosition(glPositionByCapPosition(above));
    if (CapShadow* s = fresh->capShadow.get()) s->follow();
    addSafeDic(above, fresh);
    ++columnCount[column];
  }

  animationCaps.clear();
  displayCaps.clear();
  saveData->capDic.forEach([this](const std::string&, const engine::Handle<Cap>& h) {
    if (h) displayCaps.push_back(h);
  });
  int F = 0;
  for (auto& h : displayCaps) {
    Cap* p = h.get();
    if (!p) continue;
    int f = 0;
    for (const CapPosition& r : removedCells)
      if (r.x == p->pos.x && r.y < p->pos.y) ++f;
    if (f < 1) continue;
    changeCapPos({p->pos.x, p->pos.y - 2 * f}, p);
    p->refreshData();
    if (!hasCap(animationCaps, p)) animationCaps.emplace_back(p);
    const engine::Vector3 from = p->transform().localPosition();
    TransformExtend::runAction(&p->transform(),
                               std::make_shared<NSMoveTo>(engine::Vector3{from.x, from.y - 80.f * f, from.z},
                                                          kTimeCapFallingPerCapDuration * static_cast<float>(f)));
    F = std::max(F, f);
  }
  displayCaps.clear();
  std::vector<Cap*> fell;
  for (auto& h : animationCaps)
    if (Cap* c = h.get()) fell.push_back(c);
  onCapsFallEnd(std::move(fell), kTimeCapFallingPerCapDuration * static_cast<float>(F));
}

// ---------------------------------------------------------------- after the fall

void CoreGameManager::onCapsFallEnd(std::vector<Cap*> animationFinishedCaps, float afterDelay) {
  if (isMemoryRound()) {
    displayGameProgress();
    return;
  }
  startTask(onCapsFallEndIE(std::move(animationFinishedCaps), afterDelay));
}

engine::Task CoreGameManager::onCapsFallEndIE(std::vector<Cap*> animationFinishedCaps, float afterDelay) {
  std::vector<engine::Handle<Cap>> fallen(animationFinishedCaps.begin(), animationFinishedCaps.end());
  engine::Task wait = waitFixedSeconds(afterDelay, true);
  co_await std::move(wait);
  std::vector<Cap*> lines;
  for (auto& h : fallen)
    if (Cap* c = h.get())
      for (Cap* l : findhSameCapsByTargetCap(c, saveData->capDic))
        if (!has<Cap*>(lines, l)) lines.push_back(l);
  for (Cap* c : capsByState(GameCharacterState::CapWillFlip))
    if (!has<Cap*>(lines, c)) lines.push_back(c);
  if (lines.empty()) {
    saveData->comboTimes = 0;
    touchEnable = true;
    isSpecialMatching = false;
    needCountMovesLeft = true;
    displayGameProgress();
    co_return;
  }
  saveData->comboTimes += 1;
  std::vector<engine::Handle<Cap>> next(lines.begin(), lines.end());
  engine::Task pause = waitFixedSeconds(kBetweenBatchesSeconds, true);
  co_await std::move(pause);
  std::vector<Cap*> batch;
  for (auto& h : next)
    if (Cap* c = h.get()) batch.push_back(c);
  flipWillRemovedCaps(batch);
}

// ---------------------------------------------------------------- special caps' removal and marks

void CoreGameManager::hideTouchCapAndRemoveFlipCaps(Cap* touchcap) {
  if (!touchcap) return;
  touchcap->displayBonus();
  if (touchcap->bonusType == CapBonusType::Letter) startLetterFlyAnimation(touchcap);
  touchcap->object().setActive(false);
  if (CapShadow* s = touchcap->capShadow.get()) s->object().setActive(false);
  std::vector<Cap*> flipping = capsByState(GameCharacterState::CapFlip);
  if (!flipping.empty()) {
    willRemovedCaps.assign(flipping.begin(), flipping.end());
    removeSameCapsAndAddNewCaps();
  }
  // The board items on the special's cell take one more hit with the board items.
}

void CoreGameManager::changeWillFlipStateByCap(Cap* aCap, Cap* touchCap) {
  if (!aCap || !touchCap) return;
  auto aboveTouch = [touchCap](const Cap* c) { return c->pos.x == touchCap->pos.x && c->pos.y >= touchCap->pos.y; };
  if (aboveTouch(aCap)) return;
  for (Cap* c : findhSameCapsByTargetCap(aCap, saveData->capDic))
    if (!aboveTouch(c)) c->state = GameCharacterState::CapWillFlip;
}

void CoreGameManager::changeWillFlipStateByCap(Cap* aCap, Cap* touchCap, Cap* nCap) {
  if (!nCap || !isColorCapType(nCap->type)) return changeWillFlipStateByCap(aCap, touchCap);
  const CapColor saved = nCap->surfaceColor;
  nCap->surfaceColor = CapColor::Black;
  changeWillFlipStateByCap(aCap, touchCap);
  nCap->surfaceColor = saved;
}

std::vector<Cap*> CoreGameManager::capsByState(GameCharacterState s) const {
  std::vector<Cap*> out;
  saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get(); c && c->state == s) out.push_back(c);
  });
  return out;
}

void CoreGameManager::playCombosSound() {
  const int combo = saveData->comboTimes;
  if (combo < 0) return;
  const int n = std::min(combo, 6);
  if (isMemoryRound()) {
    playSoundEffect("Audio/bonus_round_combo" + std::to_string(n));
    return;
  }
  if (n >= 1) playSoundEffect("Audio/combo" + std::to_string(n));
}
