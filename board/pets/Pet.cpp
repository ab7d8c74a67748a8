#include "board/pets/Pet.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSGameManager.h"

ENGINE_REGISTER_COMPONENT(RoleMale);
ENGINE_REGISTER_COMPONENT(RoleFemale);

namespace {
constexpr float kJumpScale = 1.6f;
constexpr float kOnCell = 1.f;

// A frame list written as runs: {frame, count}, ...
std::vector<int> runs(std::initializer_list<std::pair<int, int>> parts) {
  std::vector<int> out;
  for (auto [frame, count] : parts) out.insert(out.end(), static_cast<size_t>(count), frame);
  return out;
}

float distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

template <class Role>
engine::SceneObject* buildRole(const char* className, engine::Transform* parent) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({96.f, 96.f});
  auto* face = engine::SceneObject::create("CapImg", &root->transform());
  auto* img = face->addComponent<engine::Image>();
  img->rectTransform().setSizeDelta({96.f, 96.f});
  img->setRaycastTarget(false);
  // The picture stands on the cap: its feet at the character's origin.
  img->transform().setLocalPosition({0.f, 40.f, 0.f});
  auto* zzObj = engine::SceneObject::create("zzSprite", &root->transform());
  auto* zz = zzObj->addComponent<engine::Image>();
  zz->rectTransform().setSizeDelta({40.f, 40.f});
  zz->setRaycastTarget(false);
  zz->setSprite(engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + "Pet/zz"));
  zz->transform().setLocalPosition({36.f, 96.f, 0.f});
  zzObj->setActive(false);
  auto* pet = root->addComponent<Role>();
  pet->CapImg_ = img;
  pet->zzSprite_ = zz;
  pet->sprites = Cap::sheetFor(className, Pet::kFrames);
  if (!pet->sprites.empty()) img->setSprite(pet->sprites.front());
  return root;
}

engine::TemplateRegistration maleTemplate(Cap::templatePath("RoleMale"),
                                          [](engine::Transform* p) { return buildRole<RoleMale>("RoleMale", p); });
engine::TemplateRegistration femaleTemplate(Cap::templatePath("RoleFemale"), [](engine::Transform* p) {
  return buildRole<RoleFemale>("RoleFemale", p);
});
}  // namespace

Pet* Pet::create(const std::string& className, engine::Transform* parent) {
  engine::SceneObject* obj = engine::Templates::shared().instantiate(Cap::templatePath(className), parent);
  Pet* pet = obj ? obj->getComponent<Pet>() : nullptr;
  if (obj && !pet) engine::SceneObject::destroyImmediate(obj);
  return pet;
}

// ---------------------------------------------------------------- frame tables

void RoleMale::initData() {
  indexIdle = runs({{4, 3}, {0, 11}, {1, 3}, {0, 11}, {4, 3}, {0, 16}, {12, 1}, {13, 14}, {12, 1}, {0, 11}});
  delayIdle = 0.12f;
  indexScorn = runs({{5, 4}, {6, 4}});
  indexSad = {13};
  indexDepressed = {9, 10};
  indexSleep = {11};
  indexAngry = {12, 13};
  indexJump.clear();
  for (int i = 0; i < 8; ++i) indexJump.insert(indexJump.end(), {18, 19});
  Pet::initData();
}

void RoleFemale::initData() {
  std::vector<int> idle;
  for (int third = 0; third < 3; ++third) {
    const std::vector<int> stand = runs({{4, 1}, {11, 1}, {4, 1}, {3, 17}});
    idle.insert(idle.end(), stand.begin(), stand.end());
    const std::vector<int> look = third == 0 ? runs({{0, 6}}) : third == 1 ? runs({{1, 6}}) : runs({{6, 20}});
    idle.insert(idle.end(), look.begin(), look.end());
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
  Pet::initData();
}

void Pet::initData() {
  timeIndexer = 0;
  positionIndexer = 0;
  changeState(MCRoleState::Idle);
}

std::vector<int> Pet::getMCRoleStateArray(MCRoleState s) const {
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

float Pet::getMCRoleStateDelayTime(MCRoleState s) const {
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

void Pet::startAnimation(MCRoleState s) {
  state = s;
  currentAnimationFrame = getMCRoleStateArray(s);
  currentDelayTime = getMCRoleStateDelayTime(s);
  animTimer = 0.f;
  frameIndex = 0;
  isExe = false;
  isStart = true;
}

void Pet::stopAnimation() { isStart = false; }

void Pet::changeState(MCRoleState newState) {
  if (newState == currentState) return;
  stopAnimation();
  TransformExtend::stopAllAction(&transform());
  startAnimation(newState);
  if (engine::Image* zz = zzSprite_.get()) {
    TransformExtend::stopAllAction(&zz->transform());
    if (newState == MCRoleState::Sleep) {
      zz->object().setActive(true);
      auto pulse = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
          std::make_shared<NSScaleTo>(0.9f, 0.5f), std::make_shared<NSScaleTo>(0.5f, 0.5f)});
      TransformExtend::runAction(&zz->transform(), std::make_shared<NSRepeatForever>(pulse));
    } else {
      zz->object().setActive(false);
    }
  }
  currentState = newState;
}

void Pet::changeIdel() { changeState(MCRoleState::Idle); }

void Pet::showFrame(int spriteIndex) {
  engine::Image* img = CapImg_.get();
  if (!img || spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= sprites.size()) return;
  img->setSprite(sprites[static_cast<size_t>(spriteIndex)]);
}

// ---------------------------------------------------------------- riding

void Pet::startCheckPositon() { isStartCheckPositon = true; }

void Pet::clearTimeIndexer() {
  isStartCheckPositon = false;
  timeIndexer = 0;
}

void Pet::tappedByplayer() {
  timeIndexer = 0;
  changeState(MCRoleState::Idle);
}

void Pet::resetPosition(bool isCapChanged) {
  Cap* cap = onCap.get();
  CoreGameManager* gm = CoreGameManager::existing();
  if (!cap || !gm) return;
  const engine::Vector3 at = cap->transform().localPosition();
  const bool onItsCell = distance(at, gm->glPositionByCapPosition(cap->pos)) <= kOnCell;
  if (currentState == MCRoleState::Jump && currentFlyCapChanged) {
    // Waiting for the new cap to land (or flying in).
  } else if (currentState != MCRoleState::Jump && !onItsCell) {
    transform().setLocalScale(transform().localScale() * kJumpScale);
    positionIndexer = 0;
    currentFlyCapChanged = isCapChanged;
    changeState(MCRoleState::Jump);
    isFlyCheck = true;
  } else {
    transform().setLocalPosition({at.x, at.y + static_cast<float>(kStandTop), at.z});
  }
  if (!CoreGameManager::CapPositionEqual(pos, cap->pos)) pos = cap->pos;
}

void Pet::flyToPosition() {
  if (CoreGameManager* gm = CoreGameManager::existing()) flyToPosition(gm->glPositionByCapPosition(pos));
}

void Pet::flyToPosition(engine::Vector3 point) {
  transform().setLocalScale(transform().localScale() * kJumpScale);
  currentFlyCapChanged = true;
  positionIndexer = 0;
  changeState(MCRoleState::Jump);
  engine::Handle<Pet> self(this);
  TransformExtend::runActions(&transform(),
                              {std::make_shared<NSMoveTo>(point, 1.f), std::make_shared<NSCallFunc>([self] {
                                 if (Pet* p = self.get()) p->changeIdel();
                               })});
  TransformExtend::runActions(&transform(),
                              {std::make_shared<NSDelayTime>(0.8f), std::make_shared<NSScaleTo>(1.f, 0.2f)});
}

// ---------------------------------------------------------------- the fixed step

void Pet::fixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  // 1. The frame player: every state loops.
  if (isStart && !currentAnimationFrame.empty()) {
    if (!isExe) {
      showFrame(currentAnimationFrame[static_cast<size_t>(frameIndex)]);
      ++frameIndex;
      isExe = true;
    }
    if (animTimer >= currentDelayTime) {
      animTimer = 0.f;
      isExe = false;
      if (frameIndex >= static_cast<int>(currentAnimationFrame.size())) frameIndex = 0;
    }
    animTimer += dt;
  }
  CoreGameManager* gm = CoreGameManager::existing();
  // 2. Riding: a leaving cap hands the character to the cap that takes its cell.
  if (isStartCheckPositon && gm) {
    bool changed = false;
    Cap* cap = onCap.get();
    if (cap && cap->state == GameCharacterState::CapFallOff) {
      if (Cap* next = gm->capAt(cap->pos); next && next != cap) {
        onCap = next;
        changed = true;
      }
    } else if (!cap) {
      // The ridden cap is gone altogether: the one in its cell is taken.
      if (Cap* next = gm->capAt(pos)) {
        onCap = next;
        changed = true;
      }
    }
    resetPosition(changed);
  }
  // 3. Landing.
  if (isFlyCheck && gm) {
    if (Cap* cap = onCap.get();
        cap && distance(cap->transform().localPosition(), gm->glPositionByCapPosition(cap->pos)) <= kOnCell) {
      transform().setLocalScale({1.f, 1.f, 1.f});
      changeState(MCRoleState::Idle);
      isFlyCheck = false;
    }
  }
  // 4. Ticks of 0.1 s: asleep after 200 ticks without a wake-up and without moving.
  updateStateDelta += dt;
  if (updateStateDelta >= kTickSeconds) {
    updateStateDelta = 0.f;
    ++timeIndexer;
    ++positionIndexer;
    const engine::Vector3 now = transform().position();
    if (now.x != lastPosition.x || now.y != lastPosition.y || now.z != lastPosition.z) {
      lastPosition = now;
      positionIndexer = 0;
    }
    if (timeIndexer > kIdelDuration && positionIndexer > kIdelDuration && currentState != MCRoleState::Sleep)
      changeState(MCRoleState::Sleep);
  }
}
