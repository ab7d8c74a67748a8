#pragma once
// Board pieces, shadows and HUD cells are boards of the scene's UI canvas,
// opened by class name under their layer (from the template of that name).
#include <string>

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "framework/ui/NSUICanvas.h"

template <class T>
T* openBoardTemplate(const std::string& className, engine::SceneObject* layer) {
  engine::Transform* parent = layer ? &layer->transform() : nullptr;
  if (NSUICanvas* ui = BoardServices::ui()) return dynamic_cast<T*>(ui->show(className, parent));
  engine::SceneObject* obj = engine::Templates::shared().instantiate(Cap::templatePath(className), parent);
  T* piece = obj ? obj->getComponent<T>() : nullptr;
  if (obj && !piece) engine::SceneObject::destroyImmediate(obj);
  return piece;
}
