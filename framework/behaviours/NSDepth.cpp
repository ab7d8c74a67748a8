/*
 * Applies order once, from start, so changing the field later has no effect by itself. A
 * CanvasRenderer on the object decides between the canvas path and the renderer path.
 */
#include "framework/behaviours/NSDepth.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

ENGINE_REGISTER_COMPONENT(NSDepth);

int NSDepth::maxOrder = 0;

void NSDepth::start() {
  // Shared by all instances and only ever raised here, even when a later object has a lower order.
  maxOrder = std::max(order, maxOrder);
  if (object().getComponent<engine::CanvasRenderer>()) {
    auto* canvas = object().getComponent<engine::Canvas>();
    if (!canvas) canvas = object().addComponent<engine::Canvas>();
    // Without the override, a nested canvas would take its sorting from its parent and ignore
    // order.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(order);
    return;
  }
  for (auto* r : object().getComponentsInChildren<engine::Renderer>(false)) r->setSortingOrder(order);
  for (auto* r : object().getComponents<engine::Renderer>())
    engine::Log::info("NSDepth: \"{}\" sorting order {}", object().name(), r->sortingOrder());
}
