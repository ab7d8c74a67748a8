#pragma once
// A playing piece of the online board: a component on a scene object of the
// pieces layer, one class per kind, named "Cap" followed by the kind's number
// (created by that name). It carries the kind, the surface colour that matching
// compares, the bonus, its cell, and its shadow; it answers taps, plays its
// flip, fall-off and hint animations and shows its bonus badge once turned over.
#include <memory>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "board/GameCharacter.h"
#include "board/IndexChar.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
class Text;
class Button;
class Transform;
class SceneObject;
struct Sprite;
}  // namespace engine

class CapShadow;

class Cap : public GameCharacter {
 public:
  engine::Handle<engine::Image> CapImg_;
  engine::Handle<engine::Image> selectImg_;
  engine::Handle<engine::Image> bonusTypeImg_;
  engine::Handle<engine::Image> highlight_;
  engine::Handle<engine::Image> star_;
  engine::Handle<engine::Image> coin_;
  engine::Handle<engine::Text> letterTxt_;
  engine::Handle<engine::Text> posTxt_;
  engine::Handle<engine::Button> selectButton_;
  engine::Handle<engine::Image> shadowImg_;

  CapType type = CapType::Uninitialized;
  CapColor surfaceColor = CapColor::None;
  CapBonusType bonusType = CapBonusType::None;
  CapPosition pos;
  IndexChar indexChar;
  engine::Handle<CapShadow> capShadow;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;

  int tagIndex = -100;
  bool isEnableClick = true;
  bool useItemDoing = false;
  bool isExePlayFlipAction = false;

  // A tap on the piece (colour caps and the movable greys; other kinds override it).
  virtual void selectClick();
  // Fires the tap from code (a drag that fires a special cap).
  void doSelectClick() { selectClick(); }

  void setCapTypeAndColor(CapType t, CapColor c);
  void setCapPosition(CapPosition p);
  void setCapShadow(CapShadow* shadow);
  void refreshData();
  void LoadData(CapType t, CapColor c, CapPosition p, CapShadow* shadow);
  // A new piece of the kind `color` in this piece's cell, taking over its shadow, bonus and letter.
  Cap* changeColorAndReturnNewCap(CapColor color);
  void closeClick();
  bool isSpecialGrey() const;
  bool isSpecialBlack() const;

  void hintAnimation();
  void playSoundOnFlipStart();
  // Turns the piece over once; the bonus shows 0.35 s later unless `isDisplayBonus`
  // is false (a memory piece turned face down).
  void playFlipActionWithSoundAndDisplayBonus(bool isPlaySound, bool isDisplayBonus = true);

  void setupBonus();
  void displayBonus();
  void removeChildBonus();
  void stopChildStarAnimations();
  void resumeChildStarAnimations();
  void clearLetterText();

  // Uses the armed item on this piece through the server (items and boosters).
  engine::Task useItemToServer(CapType capType, CapColor capColor, CapPosition capPos, bool isCap);

  // The scene object's name for a cell and colour: "3_8:Red".
  static std::string nameFor(CapPosition p, CapColor c);
  // Template path of a piece class ("Cap101" → the board template folder + "Cap101").
  static std::string templatePath(const std::string& className);
  // The frames of a kind's sprite sheet (12 frames; missing art gives empty sprites).
  static std::vector<std::shared_ptr<engine::Sprite>> sheetFor(const std::string& sheetName, int frames = 12);
  // Builds the object tree of a piece of class `className` under `parent`.
  static engine::SceneObject* buildTemplate(const std::string& className, engine::Transform* parent);
  // Adds a picture (or a text) under a piece's template, catching no pointer events.
  static engine::Image* addPartImage(engine::SceneObject* parent, const char* name, engine::Vector2 size,
                                     const std::string& sprite, bool active);
  static engine::Text* addPartText(engine::SceneObject* parent, const char* name, int fontSize, bool active);
  // Kinds with pictures of their own add them to the template here (the component is in place).
  virtual void buildOwnParts(engine::SceneObject* root) { (void)root; }

 protected:
  void update() override;
  void showAnimationFrame(int spriteIndex) override;
};
