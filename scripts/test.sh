#!/usr/bin/env bash
# Sets up, builds and runs every test: the warning-clean build with all suites,
# then the engine core suites again under AddressSanitizer, then the whole tree
# built warning-clean with clang, then the fuzz targets (clang, libFuzzer) over
# their seeds and for 20 seconds of new inputs each.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh
bash scripts/check-format.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DGAME_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)

cmake -S . -B build-asan -G Ninja -DGAME_WERROR=ON -DGAME_ASAN=ON -DGAME_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j "$jobs" --target asan_suites
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 300 -L asan)

# clang over the whole tree, warning-clean: only its diagnostics are wanted here, so no sanitizers and no
# optimisation, and ccache keeps a run over an unchanged tree cheap.
cmake -S . -B build-clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGAME_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 >/dev/null
cmake --build build-clang -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGAME_WERROR=ON -DGAME_FUZZ=ON \
  -DGAME_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
bash scripts/fuzz.sh build-fuzz 20
