#!/usr/bin/env bash
# Sets up, builds, starts the local server in the background (with data
# folders of its own under build/play) and opens the game pointed at it
# (headless when there is no display); the server stops when the game exits.
# Extra arguments go to the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target game publish

play="$here/build/play"
mkdir -p "$play/files" "$play/server" "$play/game" "$play/publisher"
# The channel files the server serves; the copy may gain published updates, the sources stay as they are.
cp -rn tools/devserver/files/. "$play/files/"

# The development publisher key (made on first use, kept in build/play/publisher) is the one
# the game trusts here: its settings are the deployment's with that public key, and with the
# development payment partner, whose receipts the local server takes.
pubkey=$(build/bin/publish pubkey --keys "$play/publisher")
# The version list is signed like everything the update walk decides on (the publisher signs it again
# with each release).
for list in "$play"/files/*/Version.txt; do
  if [ -f "$list" ]; then build/bin/publish sign --keys "$play/publisher" "$list"; fi
done
node -e '
  const fs = require("fs");
  const s = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
  s.publisherPublicKey = process.argv[2];
  s.devPaymentPartner = "on";
  fs.writeFileSync(process.argv[3], JSON.stringify(s, null, 2) + "\n");
' build/assets/Settings/deployment.json "$pubkey" "$play/settings.json"

# A few other players, so that the rank lists show more than the player's own entry.
node tools/devserver/samplePlayers.js --data "$play/server" >/dev/null

# The built-in game configuration names the configuration host 127.0.0.1:8800.
node --openssl-legacy-provider --no-deprecation tools/devserver/server.js \
  --root "$play/files" --data "$play/server" --settings "$play/settings.json" --http-port 8800 --start-items 3 \
  >"$play/server.out" 2>"$play/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$play/server.out" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$play/server.log" >&2; exit 1; }
  sleep 0.1
done
echo "local server: $(head -n1 "$play/server.out")"

# Ctrl-C reaches the game directly; a SIGTERM sent to this script is passed on to it. Either
# way the game saves and ends, and the EXIT trap then stops the server.
GAME_DATA_DIR="$play/game" GAME_SETTINGS="$play/settings.json" build/bin/game "$@" &
game=$!
trap 'kill -TERM "$game" 2>/dev/null || true' INT TERM
while :; do
  # Returns early when a trapped signal comes in; the game is waited for again until it is gone.
  wait "$game" && status=0 || status=$?
  kill -0 "$game" 2>/dev/null || break
done
exit "$status"
