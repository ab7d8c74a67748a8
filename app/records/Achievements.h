#pragma once
// An achievement of the table, with the player's progress on it kept on the
// row at run time. Name and memo read in English when English is chosen.
#include <string>

#include "app/records/RecordEnums.h"
#include "framework/data/NSEnity.h"

class Achievements : public NSTableEnity {
  NS_CLASS(Achievements, NSTableEnity)

 public:
  int reachParameter1 = 0;
  int itemGroupId = 0;
  std::string enName;
  std::string enMemo;
  OpenState openState = OpenState::Close;

  std::string name() const;
  void setName(std::string v) { name_ = std::move(v); }
  std::string memo() const;
  void setMemo(std::string v) { memo_ = std::move(v); }

  RoundState completed = RoundState::NotPass;
  int progress = 0;
  int sortId = 0;

  static void describe(NSClassBuilder<Achievements>& c);

 private:
  std::string name_, memo_;
};
