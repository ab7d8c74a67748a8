#pragma once
// The round's placement tables besides the present caps: pieces given on fixed
// cells (SpecifiedCaps) and board items given on fixed cells (SpecifiedPositions).
// A round row names each table; "0" means none.
#include "board/CapEnums.h"
#include "board/items/RoundItemBase.h"
#include "framework/data/NSEnity.h"

class SpecifiedCaps : public NSTableEnity {
  NS_CLASS(SpecifiedCaps, NSTableEnity)

 public:
  CapType capType = CapType::Uninitialized;
  CapColor capColor = CapColor::None;
  int posX = 0;
  int posY = 0;

  static void describe(NSClassBuilder<SpecifiedCaps>& c);
};

class SpecifiedPositions : public NSTableEnity {
  NS_CLASS(SpecifiedPositions, NSTableEnity)

 public:
  RoundItemType roundItemType = RoundItemType::None;
  int posX = 0;
  int posY = 0;

  static void describe(NSClassBuilder<SpecifiedPositions>& c);
};
