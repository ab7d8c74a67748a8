#!/bin/sh
# The game in a window under Xvfb ends on SIGTERM as it does when the window is
# closed: it exits 0 and its store is saved in its data folder.
#   game_ends_on_sigterm.sh GAME
game=$1
command -v xvfb-run >/dev/null 2>&1 || exit 77
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The game's own process id, known before it runs: the shell that writes it becomes the game.
GAME_DATA_DIR="$data" xvfb-run -a -s '-screen 0 1280x800x24' \
  sh -c 'echo $$ > "$1/pid"; exec "$2"' sh "$data" "$game" >"$data/out" 2>&1 &
runner=$!
for _ in $(seq 100); do [ -s "$data/pid" ] && break; sleep 0.1; done
pid=$(cat "$data/pid" 2>/dev/null)
[ -n "$pid" ] || { echo "the game did not start"; cat "$data/out"; exit 1; }
# Let the window come up and the first scenes run.
sleep 3
kill -0 "$pid" 2>/dev/null || { echo "the game ended before the signal"; cat "$data/out"; exit 1; }
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "the game ignored SIGTERM"
  kill -KILL "$pid"
  wait "$runner"
  exit 1
fi
wait "$runner"
code=$?
grep -q "game: stopped by a signal" "$data/out" || { echo "no stop in the log"; cat "$data/out"; exit 1; }
ls "$data"/*.json >/dev/null 2>&1 || { echo "no store saved in $data"; ls -la "$data"; exit 1; }
[ "$code" -eq 0 ] || { echo "exit code $code"; cat "$data/out"; exit 1; }
