#!/usr/bin/env bash
# Runs every fuzz target of a build tree over its seeds, then for SECONDS of new inputs each.
# Fails on a crash, a leak, an input that takes more than 5 s or a run above 2 GiB.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS] [TARGET]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-20}
only=${3:-}
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
for seeds in "$here"/tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  [[ -n "$only" && "$only" != "$name" ]] && continue
  target="$build/bin/fuzz_$name"
  options=(-timeout=5 -rss_limit_mb=2048 -close_fd_mask=3 -artifact_prefix="$artifacts/$name-")
  echo "fuzz: $name over its seeds, then ${seconds} s"
  "$target" "${options[@]}" -runs=0 "$seeds"
  work=$(mktemp -d)
  "$target" "${options[@]}" -max_total_time="$seconds" "$work" "$seeds"
  rm -rf "$work"
done
