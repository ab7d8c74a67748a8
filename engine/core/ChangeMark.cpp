/*
 * Gives the one shared change counter its storage, starting at zero.
 */
#include "engine/core/ChangeMark.h"

namespace engine {

std::uint64_t ChangeMark::value_ = 0;

}  // namespace engine
