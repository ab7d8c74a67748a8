#pragma once
// The busy mask: opened before a server request and destroyed by its opener
// when the request has ended; it takes every tap meanwhile.
#include "engine/core/Component.h"

class BoardMaskUseItem : public engine::Component {};
