#pragma once
// What both games' puzzle characters share around the riding character: the
// three board questions answered from the game's board controller (`Manager`,
// found through `existing()`: no board, no answers), the template of a role and
// the opening of one by its class name. The board questions are instantiated
// once per game in its character's source (the controller complete there).
#include <string>

#include "board/core/PuzzleCharacter.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"

namespace boardcore {

template <class Piece, class Manager>
class BoardRidingCharacter : public RidingCharacter<Piece> {
 protected:
  bool hasBoard() const override;
  engine::Vector3 cellPoint(CapPosition cell) const override;
  Piece* pieceIn(CapPosition cell) const override;
};

template <class Piece, class Manager>
bool BoardRidingCharacter<Piece, Manager>::hasBoard() const {
  return Manager::existing() != nullptr;
}

template <class Piece, class Manager>
engine::Vector3 BoardRidingCharacter<Piece, Manager>::cellPoint(CapPosition cell) const {
  Manager* gm = Manager::existing();
  return gm ? gm->glPositionByCapPosition(cell) : engine::Vector3{};
}

template <class Piece, class Manager>
Piece* BoardRidingCharacter<Piece, Manager>::pieceIn(CapPosition cell) const {
  Manager* gm = Manager::existing();
  return gm ? gm->capAt(cell) : nullptr;
}

// The male and the female role over a game's character class: each sets its frame table
// before the character's own set-up.
template <class Character>
class MaleRole : public Character {
 public:
  void initData() override {
    this->setMaleFrames();
    Character::initData();
  }
};

template <class Character>
class FemaleRole : public Character {
 public:
  void initData() override {
    this->setFemaleFrames();
    Character::initData();
  }
};

// The template of role `Role`: an object `className` wearing the frames of `sheet`.
template <class Role>
engine::SceneObject* buildRole(const char* className, const std::vector<std::shared_ptr<engine::Sprite>>& sheet,
                               engine::Transform* parent) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>();
  root->addComponent<Role>()->buildLayout(sheet);
  return root;
}

// A character of class `className` from the template at `path` under `parent`; null (and
// nothing left behind) when the template makes no `Character`.
template <class Character>
Character* openRole(const std::string& path, engine::Transform* parent) {
  engine::SceneObject* obj = engine::Templates::shared().instantiate(path, parent);
  Character* pet = obj ? obj->getComponent<Character>() : nullptr;
  if (obj && !pet) engine::SceneObject::destroyImmediate(obj);
  return pet;
}

}  // namespace boardcore
