#pragma once
// The round screens fill boards by one id through the framework's interface.
#include "framework/ui/BoardWithId.h"
