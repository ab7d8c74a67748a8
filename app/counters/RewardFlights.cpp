#include "app/counters/RewardFlights.h"

#include <cmath>
#include <vector>

#include "app/GameManager.h"
#include "app/counters/CurrencyControllers.h"
#include "app/counters/EnergyGameCurrencyController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/actions/NSBezierBy.h"
#include "framework/actions/NSCallFunc.h"
#include "framework/actions/NSDelayTime.h"
#include "framework/actions/NSMoveBy.h"
#include "framework/actions/NSScaleBy.h"
#include "framework/actions/NSSequence.h"
#include "framework/actions/NSSpawn.h"
#include "framework/actions/TransformExtend.h"

ENGINE_REGISTER_COMPONENT(FlyDiamond);
ENGINE_REGISTER_COMPONENT(FlyMoney);
ENGINE_REGISTER_COMPONENT(FlyEnergy);

using Actions = std::vector<std::shared_ptr<NSFiniteTimeAction>>;

namespace RewardFlights {

int diamondPieces(int count) {
  if (count <= 0) return 0;
  if (count <= 20) return count;
  if (count <= 100) return 35;
  if (count <= 1000) return 50;
  return 60;
}

int moneyPieces(int count) {
  if (count <= 0) return 0;
  if (count <= 100) return 20;
  if (count <= 1000) return 35;
  return 50;
}

int countingStep(int count) { return count / 3; }

float landingTime(int index, float perIndex) { return 0.15f + perIndex * static_cast<float>(index) + 0.25f + 0.25f; }

engine::Vector3 localTarget(const engine::Transform* parent, const engine::Transform& target) {
  const engine::Vector3 world = target.position();
  return parent ? parent->inverseTransformPoint(world) : world;
}

NSBezier launchCurve(engine::Vector3 s, engine::Vector3 end, int r, int W, int H) {
  const float m = s.y + static_cast<float>(r);
  const float n = 180.f * static_cast<float>(H) - 81.f;
  const float xOffset = std::floor(((s.x + 100.f * W) + 60.f * W - s.x) * 0.5f);
  return NSBezier(s, {s.x, s.y + static_cast<float>(r), 0.f},
                  {s.x + xOffset, std::floor(m + (n - m) * 0.5f) + 200.f * static_cast<float>(H), 0.f}, end);
}

}  // namespace RewardFlights

void FlyScatterPiece::LoadData(engine::Vector3 end, int index) {
  engine::Transform* t = &transform();
  t->setLocalScale({0.f, 0.f, 0.f});
  const int rx = engine::Random::shared().range(-100, 100);
  const int ry = engine::Random::shared().range(-100, 100);
  const float d = 0.15f + 0.01f * static_cast<float>(index);
  const engine::Vector3 p = t->localPosition();
  engine::Handle<FlyScatterPiece> self(this);
  const bool sound = index % 10 == 0;
  TransformExtend::runAction(
      t, std::make_shared<NSSequence>(Actions{
             std::make_shared<NSSpawn>(Actions{std::make_shared<NSScaleTo>(1.f, d),
                                               std::make_shared<NSMoveTo>(engine::Vector3{p.x + rx, p.y + ry, p.z}, d)}),
             std::make_shared<NSDelayTime>(0.25f), std::make_shared<NSMoveTo>(end, 0.25f),
             std::make_shared<NSCallFunc>([self, sound] {
               auto* piece = self.get();
               if (!piece) return;
               if (sound && GameManager::IsAlive()) GameManager::current()->playSoundEffect(piece->landingSound());
               engine::SceneObject::destroyImmediate(&piece->object());
             })}));
}

void FlyEnergy::LoadData(engine::Vector3 end, int) {
  const int r = engine::Random::shared().range(50, 100);
  auto curve = std::make_shared<NSBezier>(
      RewardFlights::launchCurve(transform().localPosition(), end, r, kPadRadioWidth, kPadRadioHeight));
  TransformExtend::runAction(&transform(), std::make_shared<NSSequence>(Actions{
                                               std::make_shared<NSBezierTo>(curve, 0.5f),
                                               std::make_shared<NSCallFunc>([] {
                                                 if (GameManager::IsAlive())
                                                   GameManager::current()->LoadSceneLevel(NSSceneType::CoreGame);
                                               })}));
}

namespace RewardFlightLauncher {

namespace {
template <class Piece, class Counter>
int scatter(engine::Transform* parent, int pieces, engine::Transform* counterRoot, engine::Transform* flyLayer,
            const char* name) {
  if (pieces <= 0) return 0;
  Counter* counter = nullptr;
  if (counterRoot)
    if (auto* c = counterRoot->object().getComponentInChildren<Counter>(true)) counter = c;
  for (int i = 0; i < pieces; ++i) {
    engine::SceneObject* obj = engine::SceneObject::create(name, parent);
    auto* piece = obj->addComponent<Piece>();
    if (flyLayer) obj->transform().setParent(flyLayer, true);
    const engine::Vector3 end = counter ? RewardFlights::localTarget(obj->transform().parent(), counter->transform())
                                        : obj->transform().localPosition();
    piece->LoadData(end, i);
  }
  return pieces;
}
}  // namespace

int playAnimatorDiamond(engine::Transform* parent, int count, engine::Transform* counterRoot,
                        engine::Transform* flyLayer) {
  if (count <= 0) return 0;
  GameManager::current()->addDiamondNumber = RewardFlights::countingStep(count);
  return scatter<FlyDiamond, DiamondGameCurrencyController>(parent, RewardFlights::diamondPieces(count), counterRoot,
                                                            flyLayer, "FlyDiamond");
}

int playAnimatorMoney(engine::Transform* parent, int count, engine::Transform* counterRoot) {
  if (count <= 0) return 0;
  GameManager::current()->addMoneyNumber = RewardFlights::countingStep(count);
  return scatter<FlyMoney, MoneyGameCurrencyController>(parent, RewardFlights::moneyPieces(count), counterRoot,
                                                        counterRoot, "FlyMoney");
}

FlyEnergy* playAnimatorEnergy(engine::Transform* counterRoot, engine::Transform* parent) {
  EnergyGameCurrencyController* counter =
      counterRoot ? counterRoot->object().getComponentInChildren<EnergyGameCurrencyController>(false) : nullptr;
  if (!counter) {
    engine::Log::warning("RewardFlightLauncher::playAnimatorEnergy: no energy counter to fly from; the game starts at once");
    GameManager::current()->LoadSceneLevel(NSSceneType::CoreGame);
    return nullptr;
  }
  engine::SceneObject* obj = engine::SceneObject::create("FlyEnergy", parent);
  auto* fly = obj->addComponent<FlyEnergy>();
  obj->transform().setParent(counterRoot, true);
  const engine::Vector3 end = obj->transform().localPosition();
  obj->transform().setLocalPosition(RewardFlights::localTarget(obj->transform().parent(), counter->transform()));
  fly->LoadData(end, 1);
  return fly;
}

}  // namespace RewardFlightLauncher
