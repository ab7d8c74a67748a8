#pragma once
// The pieces of a cap's set-up that both board games build the same way: the
// pictures and texts of its template in drawing order, a sheet of frames, the
// template path of a class, and the scene-object name of a cell and colour.
#include <memory>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Image;
class SceneObject;
struct Sprite;
class Text;
class Transform;
}  // namespace engine

namespace boardcore {

// What a game's caps are called and wear: the prefix of their class names ("Cap" + kind),
// the folder of their selection, highlight, star and coin pictures, and whether they carry
// coins.
struct CapFamily {
  const char* className;
  const char* partsFolder;
  bool carriesCoins;
};

// The widgets of a cap's template both boards' caps hold (the face is the frame
// player's, board/core/SheetCharacter.h).
struct CapWidgets {
  engine::Handle<engine::Image> selectImg_;
  engine::Handle<engine::Image> bonusTypeImg_;
  engine::Handle<engine::Image> highlight_;
  engine::Handle<engine::Image> star_;
  engine::Handle<engine::Text> letterTxt_;
  engine::Handle<engine::Text> posTxt_;
  engine::Handle<engine::Button> selectButton_;
  engine::Handle<engine::Image> shadowImg_;
};

// What a cap's template holds below its root: the widgets, the face and, on a board whose
// caps carry coins, the coin.
struct CapFaceParts {
  CapWidgets widgets;
  engine::Image* face = nullptr;
  engine::Image* coin = nullptr;
};

// The root object `className` (80 x 80) with the parts under it, drawn in the order the
// shadow picture, selection, face, badge, highlight, star, coin, letter, cell text and tap
// area; the coin only for a family that carries coins.
engine::SceneObject* buildCapRoot(const std::string& className, engine::Transform* parent, const CapFamily& family,
                                  CapFaceParts& parts);

// A picture (or a text) under a cap's template, catching no pointer events.
engine::Image* addCapImage(engine::SceneObject* parent, const char* name, engine::Vector2 size,
                           const std::string& sprite, bool active);
engine::Text* addCapText(engine::SceneObject* parent, const char* name, int fontSize, bool active);

// The `frames` frames of a kind's sheet (missing art gives empty sprites).
std::vector<std::shared_ptr<engine::Sprite>> capSheet(const std::string& sheetName, int frames);
// The template path of a cap class: the board template folder + the class name.
std::string capTemplatePath(const std::string& className);
// The scene object's name for a cell and colour: "3_8:Red".
std::string capName(CapPosition p, CapColor c);

// Every picture below `root` (and its own) stops catching pointer events.
void stopCatchingTouches(engine::SceneObject& root);
// Shows or hides a picture that may be gone.
void setShown(const engine::Handle<engine::Image>& img, bool shown);

}  // namespace boardcore
