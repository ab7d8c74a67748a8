#pragma once
// An empty marker that board templates put on their tip objects.
#include "engine/core/Component.h"

class NSUITip : public engine::Component {};
