#pragma once
// Shows one of its direct children at a time. The first start reads the
// stored index "switchCameras" of the local values (saving "0" when there is
// none; a stored text that is no integer reads as 0); Switch and OnSwitching
// change the child shown without storing anything.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class NSSwitchEnableObject : public engine::Component {
 public:
  static constexpr const char* StoreKey = "switchCameras";

  std::vector<engine::Handle<engine::SceneObject>> lst_;

  int currentIndex() const { return currentIdx_; }
  int lastIndex() const { return lastIndex_; }
  void Switch(int index);
  virtual void OnSwitching();
  virtual void OnSwitched() {}
  engine::SceneObject* getObjectByIndex(int idx) const;

 protected:
  void start() override;

 private:
  void showOnly(int index);

  int currentIdx_ = -1;
  int lastIndex_ = 0;
};
