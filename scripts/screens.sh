#!/usr/bin/env bash
# Takes a screenshot of each scene in a real 960 x 640 window under Xvfb (on a 1366 x 768 screen)
# against the local server, into build/screens (or the folder given as the first argument).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
out=${1:-$here/build/screens}
mkdir -p "$out"
cmake --build build -j "${JOBS:-8}" --target scene_screens_window_tests
GAME_SCREENS_DIR=$(cd "$out" && pwd) SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1366x768x24" build/bin/scene_screens_window_tests
echo "screenshots: $out"
ls "$out"
