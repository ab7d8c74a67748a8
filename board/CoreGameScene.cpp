#include "board/CoreGameScene.h"

#include "board/BoardLayers.h"
#include "board/CapsController.h"
#include "board/core/BoardScene.h"
#include "board/CoreGameManager.h"
#include "board/hud/BoardHud.h"
#include "board/items/UseItemController.h"
#include "engine/core/SceneObject.h"

namespace {
constexpr float kWordBarHeight = 850.f;

// The application's scene 3 builds its content from this template, then starts the round.
[[maybe_unused]] const engine::TemplateRegistration sceneTemplate = boardcore::registerSceneTemplate<CoreGameScene>();

using boardcore::layerWith;
}  // namespace

void CoreGameScene::makeCanvas(engine::SceneObject* canvasObj, engine::Color background) {
  boardcore::makeBoardCanvas(canvasObj, background);
}

engine::SceneObject* CoreGameScene::layer(const char* name, engine::SceneObject* parent) {
  return boardcore::boardLayer(name, parent);
}

CoreGameManager* CoreGameScene::build(engine::SceneObject** canvasOut) {
  auto* canvasObj = engine::SceneObject::create("Canvas");
  if (canvasOut) *canvasOut = canvasObj;
  makeCanvas(canvasObj, engine::Color::bytes(26, 38, 64));

  boardcore::addBoardBackground("BoardBackground", "Board/", canvasObj);
  layerWith<ShadowsController>("ShadowsController", canvasObj);
  layerWith<IceController>("IceController", canvasObj);
  auto* caps = layerWith<CapsController>("CapsController", canvasObj);
  layerWith<LockController>("LockController", canvasObj);
  layerWith<WillRemovedCapsController>("WillRemovedCapsController", canvasObj);
  layerWith<RocketCapsController>("RocketCapsController", canvasObj);
  // The word bar stands above the board.
  boardcore::addWordBar<LettersController>("Letters", "LettersHolder", "LettersController", kWordBarHeight, canvasObj);
  layerWith<UseItemController>("UseItemController", canvasObj)->buildParts();

  engine::SceneObject* hud = layer("HUD", canvasObj);
  auto* targets = layerWith<TargetController>("TargetController", hud);
  targets->content_ = engine::SceneObject::create("content", &targets->transform());
  // The target cells stand in a row above the board, from the left.
  targets->content_->transform().setLocalPosition({70.f, 960.f, 0.f});
  auto* items = layerWith<ItemsController>("ItemsController", hud);
  items->content_ = engine::SceneObject::create("content", &items->transform());
  // The item bar stands in a row just above the board, from the left.
  items->content_->transform().setLocalPosition({48.f, 794.f, 0.f});
  BoardHud::build(hud);
  caps->capHelper = boardcore::addCapHelper(canvasObj);
  return boardcore::addManager<CoreGameManager>();
}
