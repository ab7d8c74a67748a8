#pragma once
// Marker components of the single-game scene's layers: only their scene
// objects matter, as parents of shadows, caps leaving the board (with bubbles,
// float texts and the puzzle characters), the word bar and rocket effects.
#include "engine/core/Component.h"

class SingleShadowsController : public engine::Component {};
class SingleWillRemovedCapsController : public engine::Component {};
class SingleLettersController : public engine::Component {};
class SingleRocketCapsController : public engine::Component {};
