#include "single/SingleGameScene.h"

#include "board/BoardLayers.h"
#include "board/CapPosition.h"
#include "board/CoreGameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUICanvas.h"
#include "single/hud/SingleHudLayout.h"
#include "single/pause/BtnSingleReturn.h"
#include "single/SingleCapsController.h"
#include "single/SingleGameManager.h"
#include "single/SingleLayers.h"

namespace {
// The application's scene 4 builds its content from this template, then starts the round.
[[maybe_unused]] const engine::TemplateRegistration sceneTemplate(SingleGameScene::kTemplatePath,
                                                                  [](engine::Transform*) {
                                                                    engine::SceneObject* canvas = nullptr;
                                                                    SingleGameScene::build(&canvas);
                                                                    return canvas;
                                                                  });

engine::SceneObject* layer(const char* name, engine::SceneObject* parent) { return CoreGameScene::layer(name, parent); }

template <class T>
T* layerWith(const char* name, engine::SceneObject* parent) {
  return layer(name, parent)->addComponent<T>();
}

// The board's 60 cells drawn behind the caps.
void addBackground(engine::SceneObject* parent) {
  engine::SceneObject* bg = layer("SingleBoardBackground", parent);
  const std::string images = NSResourcePaths::Images;
  auto* frame = engine::SceneObject::create("BoardFrame", &bg->transform());
  auto* frameImg = frame->addComponent<engine::Image>();
  frameImg->setSprite(engine::Resources::shared().loadSprite(images + "SingleCap/frame"));
  frameImg->rectTransform().setSizeDelta({652.f, 652.f});
  frameImg->transform().setLocalPosition({320.f, 436.f, 0.f});
  frameImg->setRaycastTarget(false);
  auto cell = engine::Resources::shared().loadSprite(images + "SingleCap/cell");
  for (int x = 0; x <= CapPosition::kMaxX; ++x)
    for (int y = 0; y <= CapPosition::kMaxY; ++y) {
      if (!CapPosition(x, y).isOnBoard()) continue;
      auto* obj = engine::SceneObject::create("cell", &bg->transform());
      auto* img = obj->addComponent<engine::Image>();
      img->setSprite(cell);
      img->rectTransform().setSizeDelta({80.f, 80.f});
      img->transform().setLocalPosition({80.f * x + 40.f, 40.f * y + 156.f, 0.f});
      img->setRaycastTarget(false);
    }
}
}  // namespace

SingleGameManager* SingleGameScene::build(engine::SceneObject** canvasOut) {
  auto* canvasObj = engine::SceneObject::create("Canvas");
  if (canvasOut) *canvasOut = canvasObj;
  CoreGameScene::makeCanvas(canvasObj, engine::Color::bytes(40, 28, 64));

  addBackground(canvasObj);
  layerWith<SingleShadowsController>("SingleShadowsController", canvasObj);
  auto* caps = layerWith<SingleCapsController>("SingleCapsController", canvasObj);
  layerWith<SingleWillRemovedCapsController>("SingleWillRemovedCapsController", canvasObj);
  layerWith<SingleRocketCapsController>("SingleRocketCapsController", canvasObj);
  // The word bar under the HUD: its slots are centred on its holder, which stands at the middle.
  auto* wordHolder =
      engine::SceneObject::create("SingleLettersHolder", &layer("SingleLetters", canvasObj)->transform());
  wordHolder->useTransform<engine::RectTransform>();
  wordHolder->transform().setLocalPosition({CoreGameScene::kReferenceWidth / 2.f, 960.f, 0.f});
  auto* wordBar = engine::SceneObject::create("SingleLettersController", &wordHolder->transform());
  wordBar->useTransform<engine::RectTransform>();
  wordBar->addComponent<SingleLettersController>();
  auto* helper = engine::SceneObject::create("CapHelper", &canvasObj->transform());
  helper->useTransform<engine::RectTransform>();
  caps->capHelper = helper->addComponent<CapHelper>();

  SingleHudLayout::build(canvasObj);
  BtnSingleReturn::build(layer("SingleGameButtons", canvasObj));

  auto* gmObj = engine::SceneObject::create(SingleGameManager::OBJ_NAME);
  return gmObj->addComponent<SingleGameManager>();
}
