#pragma once
// A board that its opener fills with one id (the item shop with an item id,
// the round rank list with a round id). Boards of upper layers implement it,
// so their openers fill them without knowing their type.
class BoardWithId {
 public:
  virtual ~BoardWithId() = default;
  virtual void LoadData(int id) = 0;
};
