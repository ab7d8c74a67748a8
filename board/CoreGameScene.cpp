#include "board/CoreGameScene.h"

#include "board/BoardLayers.h"
#include "board/CapPosition.h"
#include "board/CapsController.h"
#include "board/CoreGameManager.h"
#include "board/hud/BoardHud.h"
#include "board/items/UseItemController.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

namespace {
constexpr float kWordBarHeight = 850.f;

// The application's scene 3 builds its content from this template, then starts the round.
[[maybe_unused]] const engine::TemplateRegistration sceneTemplate(CoreGameScene::kTemplatePath, [](engine::Transform*) {
  engine::SceneObject* canvas = nullptr;
  CoreGameScene::build(&canvas);
  return canvas;
});

engine::SceneObject* layer(const char* name, engine::SceneObject* parent) { return CoreGameScene::layer(name, parent); }

template <class T>
T* layerWith(const char* name, engine::SceneObject* parent) {
  return layer(name, parent)->addComponent<T>();
}

// The board's 60 cells drawn behind the pieces.
void addBackground(engine::SceneObject* parent) {
  engine::SceneObject* bg = layer("BoardBackground", parent);
  const std::string images = NSResourcePaths::Images;
  auto frame = engine::SceneObject::create("BoardFrame", &bg->transform());
  auto* frameImg = frame->addComponent<engine::Image>();
  frameImg->setSprite(engine::Resources::shared().loadSprite(images + "Board/frame"));
  frameImg->rectTransform().setSizeDelta({652.f, 652.f});
  frameImg->transform().setLocalPosition({320.f, 436.f, 0.f});
  frameImg->setRaycastTarget(false);
  auto cell = engine::Resources::shared().loadSprite(images + "Board/cell");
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

void CoreGameScene::makeCanvas(engine::SceneObject* canvasObj, engine::Color background) {
  auto* canvas = canvasObj->addComponent<engine::Canvas>();
  canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
  auto* scaler = canvasObj->addComponent<engine::CanvasScaler>();
  scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->setReferenceResolution({kReferenceWidth, kReferenceHeight});
  // The whole reference stays in the window in either orientation: the canvas grows on the
  // window's longer side, and the centred layers leave bands there.
  scaler->setScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  canvasObj->addComponent<NSUICanvas>();
  engine::SceneObject* bg = NSUIBuild::fill("SceneBackground", &canvasObj->transform());
  NSUIBuild::image(bg, std::string(NSResourcePaths::Images) + "UI/white", background)->setRaycastTarget(false);
}

engine::SceneObject* CoreGameScene::layer(const char* name, engine::SceneObject* parent) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto& rt = obj->useTransform<engine::RectTransform>();
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setPivot({0.f, 0.f});
  rt.setSizeDelta({kReferenceWidth, kReferenceHeight});
  rt.setAnchoredPosition({-kReferenceWidth / 2.f, -kReferenceHeight / 2.f});
  return obj;
}

CoreGameManager* CoreGameScene::build(engine::SceneObject** canvasOut) {
  auto* canvasObj = engine::SceneObject::create("Canvas");
  if (canvasOut) *canvasOut = canvasObj;
  makeCanvas(canvasObj, engine::Color::bytes(26, 38, 64));

  addBackground(canvasObj);
  layerWith<ShadowsController>("ShadowsController", canvasObj);
  layerWith<IceController>("IceController", canvasObj);
  auto* caps = layerWith<CapsController>("CapsController", canvasObj);
  layerWith<LockController>("LockController", canvasObj);
  layerWith<WillRemovedCapsController>("WillRemovedCapsController", canvasObj);
  layerWith<RocketCapsController>("RocketCapsController", canvasObj);
  // The word bar: its slots are centred on its holder, above the board.
  auto* wordHolder = engine::SceneObject::create("LettersHolder", &layer("Letters", canvasObj)->transform());
  wordHolder->useTransform<engine::RectTransform>();
  wordHolder->transform().setLocalPosition({kReferenceWidth / 2.f, kWordBarHeight, 0.f});
  auto* wordBar = engine::SceneObject::create("LettersController", &wordHolder->transform());
  wordBar->useTransform<engine::RectTransform>();
  wordBar->addComponent<LettersController>();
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
  auto* helper = engine::SceneObject::create("CapHelper", &canvasObj->transform());
  helper->useTransform<engine::RectTransform>();
  caps->capHelper = helper->addComponent<CapHelper>();

  auto* gmObj = engine::SceneObject::create(CoreGameManager::OBJ_NAME);
  return gmObj->addComponent<CoreGameManager>();
}
