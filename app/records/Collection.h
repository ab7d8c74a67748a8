#pragma once
// The borders and badges a player can collect and show.
#include <string>

#include "app/records/RecordEnums.h"
#include "framework/data/NSEnity.h"

class Border : public NSTableEnity {
  NS_CLASS(Border, NSTableEnity)

 public:
  std::string name;
  int resId = 0;

  BorderLockState lockState = BorderLockState::Locked;

  static void describe(NSClassBuilder<Border>& c);
};

class Badge : public NSTableEnity {
  NS_CLASS(Badge, NSTableEnity)

 public:
  std::string name;
  int resId = 0;

  static void describe(NSClassBuilder<Badge>& c);
};
