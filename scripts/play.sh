#!/usr/bin/env bash
# Sets up, builds, starts the local server and opens the game (headless when
# there is no display). Extra arguments go to the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target game
exec build/bin/game "$@"
