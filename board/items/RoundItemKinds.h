#pragma once
// The five kinds of board item. Ice, lock and snow clear on their first hit;
// a three-layer lock loses one layer per frame while it has hits to spend and
// clears with the third; a lock cap rides one piece from cell to cell and
// clears when that piece leaves the board, whatever hits it takes.
#include <memory>
#include <vector>

#include "board/CapPosition.h"
#include "board/items/RoundItemBase.h"

namespace engine {
class Text;
class SceneObject;
class Transform;
struct Sprite;
}  // namespace engine
class Cap;

class RoundItemIce : public RoundItemBase {
 protected:
  void stepItem() override;
};

class RoundItemLock : public RoundItemBase {
 protected:
  void stepItem() override;
};

class RoundItemLockSnow : public RoundItemBase {
 protected:
  void stepItem() override;
};

class RoundItemLockCap : public RoundItemBase {
 public:
  CapPosition pos;
  engine::Handle<Cap> onCap;

 protected:
  void stepItem() override;
};

class RoundItemLockLayer3 : public RoundItemBase {
 public:
  engine::Handle<engine::Text> numberTxt_;
  engine::Handle<engine::Image> iceImg_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  int number = 1;

 protected:
  void stepItem() override;
};

// Builds the object tree of an item of class `className` under `parent` (the board template of that name).
engine::SceneObject* buildRoundItemTemplate(const std::string& className, engine::Transform* parent);
