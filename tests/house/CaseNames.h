#pragma once
// Parameterised suites name their cases: every INSTANTIATE_TEST_SUITE_P under a
// folder passes a name generator (its fourth argument), so CTest shows a name
// that says what the case is and stays the same on every run.
#include <filesystem>
#include <string>
#include <vector>

#include "LayerRules.h"

namespace house {

// The instantiations in `text` (a C++ source) with fewer than four arguments, by line.
std::vector<int> unnamedInstantiations(const std::string& text);

// Every such instantiation in the .cpp and .h files under `folder`, files named relative to `root`.
std::vector<layers::Finding> unnamedSuites(const std::filesystem::path& root, const std::string& folder);

}  // namespace house
