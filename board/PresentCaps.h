#pragma once
// A row of a round's present-caps table: a kind that new pieces may take and
// its weight (prMol 1 or more: always that kind; below 1: that kind in prMol of
// the draws, a random present colour otherwise).
#include "board/CapEnums.h"
#include "framework/data/NSEnity.h"

class PresentCaps : public NSTableEnity {
  NS_CLASS(PresentCaps, NSTableEnity)

 public:
  CapType capType = CapType::Uninitialized;
  float prMol = 0.f;

  static void describe(NSClassBuilder<PresentCaps>& c);
};
