#pragma once
// Marker components of the board-game scene's layers and holders. Only their
// scene objects matter (as parents of pieces, shadows, items, letters); the
// controller finds each by its object's name.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class IceController : public engine::Component {};
class ShadowsController : public engine::Component {};
class LockController : public engine::Component {};
class WillRemovedCapsController : public engine::Component {};
class LettersController : public engine::Component {};
class RocketCapsController : public engine::Component {};

// Holder of the HUD's target cells: cells are created under content_.
class TargetController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> content_;
};

// Holder of the in-round item bar: items are created under content_.
class ItemsController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> content_;
};

// Empty marker of the drag input's helper object on the canvas.
class CapHelper : public engine::Component {};
