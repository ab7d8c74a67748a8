#pragma once
// The body both board games' caps share, over the game's own cap class (`Self`),
// its shadow and its board controller (`Manager`): the fields of a cap, its
// naming and set-up, the tap up to the selection and the swap, the selection
// mark, the flip with its sound and bonus, the hint blink, the bonus badges and
// the template skeleton. A game adds its own rules as hooks of the same name on
// `Self`, which the body calls statically (no virtual call is added):
// - `tapTakenFirst(gm)`: true when the game's own step of the tap took it (before
//   the memory flip and the selection); `tellPetsOfTap(gm)`: after the selection;
// - `setupOwnBonus()`: true when the game showed the bonus its own way;
//   `hideOwnBonus()`: hides what that showed; `afterBonusShown()`: after the badge;
// - `static bonusSound(b)`: the sound of a bonus (null for none);
// - `static openPiece(gm, className)`: a new cap of a class under the caps layer;
// - `kFamily` (a CapFamily) and `takeOwnParts(parts, root)` for the template.
// The methods are defined in CapBodyMethods.h, instantiated once with each game's cap.
#include <string>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "board/core/CapParts.h"
#include "board/core/SheetCharacter.h"
#include "board/IndexChar.h"
#include "engine/core/Handle.h"

namespace boardcore {

template <class Self, class Shadow, class Manager>
class CapBody : public SheetCharacter, public CapWidgets {
 public:
  CapType type = CapType::Uninitialized;
  CapColor surfaceColor = CapColor::None;
  CapBonusType bonusType = CapBonusType::None;
  CapPosition pos;
  IndexChar indexChar;
  engine::Handle<Shadow> capShadow;

  int tagIndex = -100;
  bool isEnableClick = true;
  bool isExePlayFlipAction = false;

  // A tap on the cap (plain caps; blockers and specials override it).
  virtual void selectClick();
  // Fires the tap from code (a drag that fires a special cap).
  void doSelectClick() { selectClick(); }

  void setCapTypeAndColor(CapType t, CapColor c);
  void setCapPosition(CapPosition p);
  void setCapShadow(Shadow* shadow);
  void refreshData();
  void LoadData(CapType t, CapColor c, CapPosition p, Shadow* shadow);
  // A new cap of the kind `color` in this cap's cell, taking over its shadow, bonus and letter;
  // this cap stays where it is for the caller to destroy.
  Self* changeColorAndReturnNewCap(CapColor color);
  void closeClick();

  void hintAnimation();
  void playSoundOnFlipStart();
  // Turns the cap over once; the bonus shows 0.35 s later unless `isDisplayBonus`
  // is false (a memory piece turned face down).
  void playFlipActionWithSoundAndDisplayBonus(bool isPlaySound, bool isDisplayBonus = true);

  void setupBonus();
  void displayBonus();
  void removeChildBonus();
  void stopChildStarAnimations();
  void resumeChildStarAnimations();
  void clearLetterText();

  static std::string nameFor(CapPosition p, CapColor c) { return capName(p, c); }
  static std::string templatePath(const std::string& className) { return capTemplatePath(className); }
  static std::vector<std::shared_ptr<engine::Sprite>> sheetFor(const std::string& sheetName, int frames = 12) {
    return capSheet(sheetName, frames);
  }
  static engine::Image* addPartImage(engine::SceneObject* parent, const char* name, engine::Vector2 size,
                                     const std::string& sprite, bool active) {
    return addCapImage(parent, name, size, sprite, active);
  }
  static engine::Text* addPartText(engine::SceneObject* parent, const char* name, int fontSize, bool active) {
    return addCapText(parent, name, fontSize, active);
  }
  // Builds the object tree of a cap of class `className` under `parent`.
  static engine::SceneObject* buildTemplate(const std::string& className, engine::Transform* parent);

 protected:
  // The hooks' plain forms, for a game without a rule of its own there.
  bool tapTakenFirst(Manager&) { return false; }
  void tellPetsOfTap(Manager&) {}
  bool setupOwnBonus() { return false; }
  void hideOwnBonus() {}
  void afterBonusShown() {}
  void takeOwnParts(const CapFaceParts&, engine::SceneObject*) {}

  // Outside the memory rounds, the selection mark shows exactly while this cap is selected.
  void update() override;

 private:
  Self& self() { return static_cast<Self&>(*this); }
  bool carriesBonus() const { return bonusType != CapBonusType::None; }
  // Step 6 of the tap: select, deselect, move the selection or swap with the selected neighbour.
  void selectOrSwap(Manager& gm);
};

}  // namespace boardcore
