/*
 * Builds the single-player scene in code, as a canvas with the background, cap layers, word bar,
 * HUD and return button under it. A static registration makes the scene's template available, and
 * build() returns the manager that runs the round. Creation order matters for the children of the
 * canvas, since later ones stand above earlier ones.
 */
#include "single/SingleGameScene.h"

#include "board/BoardLayers.h"
#include "board/core/BoardScene.h"
#include "engine/core/SceneObject.h"
#include "single/hud/SingleHudLayout.h"
#include "single/pause/BtnSingleReturn.h"
#include "single/SingleCapsController.h"
#include "single/SingleGameManager.h"
#include "single/SingleLayers.h"

namespace {
// The application's scene 4 builds its content from this template, then starts the round.
[[maybe_unused]] const engine::TemplateRegistration sceneTemplate = boardcore::registerSceneTemplate<SingleGameScene>();

using boardcore::layerWith;
}  // namespace

SingleGameManager* SingleGameScene::build(engine::SceneObject** canvasOut) {
  auto* canvasObj = engine::SceneObject::create("Canvas");
  if (canvasOut) *canvasOut = canvasObj;
  boardcore::makeBoardCanvas(canvasObj, engine::Color::bytes(40, 28, 64));

  boardcore::addBoardBackground("SingleBoardBackground", "SingleCap/", canvasObj);
  layerWith<SingleShadowsController>("SingleShadowsController", canvasObj);
  auto* caps = layerWith<SingleCapsController>("SingleCapsController", canvasObj);
  layerWith<SingleWillRemovedCapsController>("SingleWillRemovedCapsController", canvasObj);
  layerWith<SingleRocketCapsController>("SingleRocketCapsController", canvasObj);
  // The word bar stands under the HUD.
  boardcore::addWordBar<SingleLettersController>("SingleLetters", "SingleLettersHolder", "SingleLettersController",
                                                 960.f, canvasObj);
  // The helper is created after the caps layer, so the controller is kept in a local until it can
  // be linked.
  caps->capHelper = boardcore::addCapHelper(canvasObj);

  SingleHudLayout::build(canvasObj);
  BtnSingleReturn::build(boardcore::boardLayer("SingleGameButtons", canvasObj));

  // The manager comes last, when the layers and HUD already exist.
  return boardcore::addManager<SingleGameManager>();
}
