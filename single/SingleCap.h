#pragma once
// A cap of the single-player board: a component on a scene object of the caps
// layer, one class per kind, named "SingleCap" followed by the kind's number
// (created by that name). The body both boards share (board/core/CapBody.h)
// holds its fields, naming, tap, flip, hint and bonus badges; this board tells
// the puzzle characters of a tap only in puzzle rounds, rings for the Clock
// bonus too, and has no coins, locks or items. Its state (GameCharacter) is
// both the animation asked for and the cap's logical state.
#include <string>

#include "board/core/CapBody.h"

class SingleCapShadow;
class SingleGameManager;

class SingleCap : public boardcore::CapBody<SingleCap, SingleCapShadow, SingleGameManager> {
 public:
  using Body = boardcore::CapBody<SingleCap, SingleCapShadow, SingleGameManager>;

  // The bonus sound of a bonus ("" for none).
  static const char* bonusSound(CapBonusType b);

  static constexpr boardcore::CapFamily kFamily{"SingleCap", "Images/SingleCap/", false};

 private:
  friend Body;
  void tellPetsOfTap(SingleGameManager& gm);
  static SingleCap* openPiece(SingleGameManager& gm, const std::string& className);
};

extern template class boardcore::CapBody<SingleCap, SingleCapShadow, SingleGameManager>;

// The black cap: it falls like any cap but is never selected, swapped or matched.
class SingleCap200 : public SingleCap {
 public:
  void selectClick() override;
};
