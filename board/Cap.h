#pragma once
// A playing piece of the online board: a component on a scene object of the
// pieces layer, one class per kind, named "Cap" followed by the kind's number
// (created by that name). The body both boards share (board/core/CapBody.h)
// holds its fields, naming, tap, flip, hint and bonus badges; this board adds
// the coin badge, the locks and the armed items a tap meets first, the board
// items a turned-over piece hits, the puzzle characters told of a tap, and the
// kinds with pictures of their own.
#include <string>

#include "board/core/CapBody.h"
#include "engine/core/Task.h"

class CapShadow;
class CoreGameManager;

class Cap : public boardcore::CapBody<Cap, CapShadow, CoreGameManager> {
 public:
  using Body = boardcore::CapBody<Cap, CapShadow, CoreGameManager>;

  engine::Handle<engine::Image> coin_;
  bool useItemDoing = false;

  bool isSpecialGrey() const;
  bool isSpecialBlack() const;

  // Uses the armed item on this piece through the server (items and boosters).
  engine::Task useItemToServer(CapType capType, CapColor capColor, CapPosition capPos, bool isCap);

  // The sound of a bonus when the piece turns over (none for the Clock).
  static const char* bonusSound(CapBonusType b);
  // Kinds with pictures of their own add them to the template here (the component is in place).
  virtual void buildOwnParts(engine::SceneObject* root) { (void)root; }

  static constexpr boardcore::CapFamily kFamily{"Cap", "Images/Cap/", true};

 private:
  friend Body;
  // A locked cell refuses the tap; an armed item is used on the piece instead.
  bool tapTakenFirst(CoreGameManager& gm);
  void tellPetsOfTap(CoreGameManager& gm);
  bool setupOwnBonus();
  void hideOwnBonus();
  // The board items on the cell take their hit, with or without a bonus.
  void afterBonusShown();
  void takeOwnParts(const boardcore::CapFaceParts& parts, engine::SceneObject* root);
  static Cap* openPiece(CoreGameManager& gm, const std::string& className);
};

extern template class boardcore::CapBody<Cap, CapShadow, CoreGameManager>;
