#pragma once
// A board that its opener fills with one id (the money shop with an item id,
// the round rank list with a round id). Boards of other layers implement it,
// so the round screens fill them without knowing their type.
class BoardWithId {
 public:
  virtual ~BoardWithId() = default;
  virtual void LoadData(int id) = 0;
};
