/*
 * Builds the objects a board scene stands on: the canvas first, then layers under it whose
 * children share one coordinate system. boardLayer sets up that system, and both the background
 * and the word bar go through it, so a change to its anchors, pivot or size moves everything
 * placed on them. The functions keep no state of their own; the caller passes the parent and
 * chooses the order of the calls.
 */
#include "board/core/BoardScene.h"

#include "board/BoardLayers.h"
#include "board/CapPosition.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

namespace boardcore {

void makeBoardCanvas(engine::SceneObject* canvasObj, engine::Color background) {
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

engine::SceneObject* boardLayer(const char* name, engine::SceneObject* parent) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto& rt = obj->useTransform<engine::RectTransform>();
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setPivot({0.f, 0.f});
  rt.setSizeDelta({kReferenceWidth, kReferenceHeight});
  // Anchors at the centre with a lower-left pivot need this shift by half the size, (-320, -568),
  // to centre the layer whatever the window's size.
  rt.setAnchoredPosition({-kReferenceWidth / 2.f, -kReferenceHeight / 2.f});
  return obj;
}

void addBoardBackground(const char* layerName, const std::string& imageFolder, engine::SceneObject* parent) {
  engine::SceneObject* bg = boardLayer(layerName, parent);
  const std::string images = std::string(NSResourcePaths::Images) + imageFolder;
  auto* frame = engine::SceneObject::create("BoardFrame", &bg->transform());
  auto* frameImg = frame->addComponent<engine::Image>();
  frameImg->setSprite(engine::Resources::shared().loadSprite(images + "frame"));
  // At 652 units the frame reaches 6 units past the 640-wide board on each side; its centre
  // height, 436, is the grid's default origin 116 plus 320.
  frameImg->rectTransform().setSizeDelta({652.f, 652.f});
  frameImg->transform().setLocalPosition({320.f, 436.f, 0.f});
  frameImg->setRaycastTarget(false);
  auto cell = engine::Resources::shared().loadSprite(images + "cell");
  for (int x = 0; x <= CapPosition::kMaxX; ++x)
    for (int y = 0; y <= CapPosition::kMaxY; ++y) {
      // The two ranges also cover coordinate pairs that are not cells, so each pair is tested.
      if (!CapPosition(x, y).isOnBoard()) continue;
      auto* obj = engine::SceneObject::create("cell", &bg->transform());
      auto* img = obj->addComponent<engine::Image>();
      img->setSprite(cell);
      img->rectTransform().setSizeDelta({80.f, 80.f});
      // These are the centres GridMetrics::positionOf gives with its default size and origin,
      // (120, 156) for cell (1, 0), so the two must change together or the pieces leave their
      // cells.
      img->transform().setLocalPosition({80.f * x + 40.f, 40.f * y + 156.f, 0.f});
      img->setRaycastTarget(false);
    }
}

engine::SceneObject* addWordBarObject(const char* layerName, const char* holderName, const char* barName, float height,
                                      engine::SceneObject* parent) {
  auto* holder = engine::SceneObject::create(holderName, &boardLayer(layerName, parent)->transform());
  holder->useTransform<engine::RectTransform>();
  // The position goes on the holder; nothing here moves the bar within it.
  holder->transform().setLocalPosition({kReferenceWidth / 2.f, height, 0.f});
  auto* bar = engine::SceneObject::create(barName, &holder->transform());
  bar->useTransform<engine::RectTransform>();
  return bar;
}

CapHelper* addCapHelper(engine::SceneObject* canvasObj) {
  auto* helper = engine::SceneObject::create("CapHelper", &canvasObj->transform());
  helper->useTransform<engine::RectTransform>();
  return helper->addComponent<CapHelper>();
}

}  // namespace boardcore
