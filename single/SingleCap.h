#pragma once
// A cap of the single-player board: a component on a scene object of the caps
// layer, one class per kind, named "SingleCap" followed by the kind's number
// (created by that name). It carries the kind, the surface colour that matching
// compares, the bonus, its cell and letter, and its shadow; it answers taps,
// plays its flip, fall-off, roll and hint animations and shows its bonus badge
// once turned over. Its state (GameCharacter) is both the animation asked for
// and the cap's logical state, kept apart from the running frames.
#include <memory>
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "board/GameCharacter.h"
#include "board/IndexChar.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
class Text;
class Button;
class Transform;
class SceneObject;
struct Sprite;
}  // namespace engine

class SingleCapShadow;

class SingleCap : public GameCharacter {
 public:
  engine::Handle<engine::Image> CapImg_;
  engine::Handle<engine::Image> selectImg_;
  engine::Handle<engine::Image> bonusTypeImg_;
  engine::Handle<engine::Image> highlight_;
  engine::Handle<engine::Image> star_;
  engine::Handle<engine::Text> letterTxt_;
  engine::Handle<engine::Text> posTxt_;
  engine::Handle<engine::Button> selectButton_;

  CapType type = CapType::Uninitialized;
  CapColor surfaceColor = CapColor::None;
  CapBonusType bonusType = CapBonusType::None;
  CapPosition pos;
  IndexChar indexChar;
  engine::Handle<SingleCapShadow> capShadow;
  engine::Handle<engine::Image> shadowImg_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;

  int tagIndex = -100;
  bool isEnableClick = true;
  bool isExePlayFlipAction = false;

  // The tap (plain caps use it as it is; the black cap refuses, the specials fire).
  virtual void selectClick();
  void doSelectClick() { selectClick(); }

  void setCapTypeAndColor(CapType t, CapColor c);
  void setCapPosition(CapPosition p);
  void setCapShadow(SingleCapShadow* shadow);
  void refreshData();
  void LoadData(CapType t, CapColor c, CapPosition p, SingleCapShadow* shadow);
  // A new cap of the colour `color` in this cap's cell, taking over its shadow, bonus and letter;
  // this cap stays where it is for the caller to destroy.
  SingleCap* changeColorAndReturnNewCap(CapColor color);
  void closeClick();

  void hintAnimation();
  void playSoundOnFlipStart();
  void playFlipActionWithSoundAndDisplayBonus(bool isPlaySound);

  void setupBonus();
  void displayBonus();
  void removeChildBonus();
  void stopChildStarAnimations();
  void resumeChildStarAnimations();
  void clearLetterText();

  // The scene object's name for a cell and colour: "3_4:Red".
  static std::string nameFor(CapPosition p, CapColor c);
  // The bonus sound of a bonus ("" for none).
  static const char* bonusSound(CapBonusType b);
  // Builds the object tree of a cap of class `className` under `parent`.
  static engine::SceneObject* buildTemplate(const std::string& className, engine::Transform* parent);
  // The frames of a kind's sheet (12 frames; missing art gives empty sprites).
  static std::vector<std::shared_ptr<engine::Sprite>> sheetFor(const std::string& sheetName);

 protected:
  void update() override;
  void showAnimationFrame(int spriteIndex) override;
};

// The black cap: it falls like any cap but is never selected, swapped or matched.
class SingleCap200 : public SingleCap {
 public:
  void selectClick() override;
};
