#pragma once
// The paths of every template registered with Templates::shared(), in path order: what a check
// that walks every layout builds.
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> registeredTemplatePaths();

}  // namespace engine
