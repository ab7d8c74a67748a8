/*
 * Takes the object's CanvasScaler on start, or adds one, and overwrites its scaling settings.
 */
#include "framework/ui/NSuGUICanvasManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

ENGINE_REGISTER_COMPONENT(NSuGUICanvasManager);

void NSuGUICanvasManager::start() {
  auto* scaler = object().getComponent<engine::CanvasScaler>();
  if (!scaler) scaler = object().addComponent<engine::CanvasScaler>();
  scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // A 1920 x 1080 screen gives ratios 2 and 1.6875; Expand takes the smaller, so the canvas stays
  // 640 high and becomes wider than 960.
  scaler->setScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  scaler->setReferenceResolution({width, height});
  scaler->setReferencePixelsPerUnit(72.f);
}
