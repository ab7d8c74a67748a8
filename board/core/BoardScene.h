#pragma once
// The set-up both board scenes share: the scaled canvas with its background, the
// layers of the reference size that the pieces' positions are written in, the
// board's frame and cells, the word bar, the drag input's helper object and the
// controller's own object. Each scene names its layers and adds its HUD.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"

class CapHelper;

namespace boardcore {

// Reference size of a board's canvas (the board is 640 units wide). The canvas scales it whole
// into the window (to the limiting side) and centres it; the bands beside or above it show the
// scene's background.
inline constexpr float kReferenceWidth = 640.f;
inline constexpr float kReferenceHeight = 1136.f;

// The canvas of a board scene on `canvasObj`: overlay, scaled to keep the whole reference in the
// window, with a background that fills the window behind everything.
void makeBoardCanvas(engine::SceneObject* canvasObj, engine::Color background);
// A layer of the reference size, centred on the canvas, whose local origin is the reference's
// lower-left corner, as the board's positions expect.
engine::SceneObject* boardLayer(const char* name, engine::SceneObject* parent);

template <class T>
T* layerWith(const char* name, engine::SceneObject* parent) {
  return boardLayer(name, parent)->addComponent<T>();
}

// The board's frame and 60 cells on a layer of their own, drawn behind the pieces; the
// pictures are `imageFolder` + "frame" and + "cell".
void addBoardBackground(const char* layerName, const std::string& imageFolder, engine::SceneObject* parent);

// The word bar's object `barName` under a holder `holderName` at the middle of the layer
// `layerName`, `height` units up: the bar's slots are centred on the holder.
engine::SceneObject* addWordBarObject(const char* layerName, const char* holderName, const char* barName, float height,
                                      engine::SceneObject* parent);
template <class Bar>
Bar* addWordBar(const char* layerName, const char* holderName, const char* barName, float height,
                engine::SceneObject* parent) {
  return addWordBarObject(layerName, holderName, barName, height, parent)->addComponent<Bar>();
}

// The drag input's helper object, straight under the canvas.
CapHelper* addCapHelper(engine::SceneObject* canvasObj);

// The controller on its own object, named after it.
template <class Manager>
Manager* addManager() {
  return engine::SceneObject::create(Manager::OBJ_NAME)->template addComponent<Manager>();
}

// The template a board scene is built from: `Scene::build` in the current scene, the canvas returned.
template <class Scene>
engine::TemplateRegistration registerSceneTemplate() {
  return engine::TemplateRegistration(Scene::kTemplatePath, [](engine::Transform*) {
    engine::SceneObject* canvas = nullptr;
    Scene::build(&canvas);
    return canvas;
  });
}

}  // namespace boardcore
