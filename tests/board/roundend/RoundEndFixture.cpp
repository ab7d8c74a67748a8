/*
 * Builds a round with a fresh player and reads its outcome back for the tests. Nothing is cached:
 * each reader looks at the live scene, the board requests, the player data or the preference store
 * when it is called. A test therefore acts on the round first and asks afterwards.
 */
#include "RoundEndFixture.h"

#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "app/net/PlayerData.h"
#include "board/FloatScore.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"

namespace boardtest {

RoundEndBoard::RoundEndBoard(RoundFixture f, uint64_t seed) : MoveBoard(seed, f) {
  GameManager::current()->playerData = std::make_shared<PlayerData>();
}

// Without a layer the list is empty. The pointers belong to the scene, so fetch them again after
// steps that may remove labels.
std::vector<FloatScore*> RoundEndBoard::labelObjects() const {
  std::vector<FloatScore*> out;
  if (engine::SceneObject* layer = gm.willRemovedLayer())
    for (engine::Transform* t : layer->transform().children())
      if (auto* label = t->object().getComponent<FloatScore>()) out.push_back(label);
  return out;
}

// A label without a text object yields an empty string, which keeps the indices in line with
// labelObjects.
std::vector<std::string> RoundEndBoard::labels() const {
  std::vector<std::string> out;
  for (FloatScore* l : labelObjects()) out.push_back(l->floatTxt_ ? l->floatTxt_->text() : std::string());
  return out;
}

std::vector<std::string> RoundEndBoard::boards() const {
  std::vector<std::string> out;
  for (auto& r : GameManager::current()->boardRequests()) out.push_back(r.typeName);
  return out;
}

bool RoundEndBoard::opened(const std::string& name) const {
  for (auto& b : boards())
    if (b == name) return true;
  return false;
}

std::map<int, int> RoundEndBoard::achievements() const {
  std::map<int, int> out;
  for (auto& [key, a] : GameManager::current()->playerData->localAchieveDatas) out[key] = a->progress;
  return out;
}

bool RoundEndBoard::hasRecord() const {
  return !engine::PreferenceStore::shared().getString(LocalKeys::gameData(gm.saveData->round)).empty();
}

// The content does not matter to hasRecord, which only asks for a string that is not empty.
void RoundEndBoard::writeRecord() const {
  engine::PreferenceStore::shared().setString(LocalKeys::gameData(gm.saveData->round), "{}");
}

RoundFixture RoundEndBoard::ofType(RoundType t, std::string goal) {
  RoundFixture f;
  f.roundType = t;
  f.reachParameter1 = std::move(goal);
  if (t == RoundType::Puzzle) f.petCapPositions = "2,3|5,8";
  return f;
}

}  // namespace boardtest
