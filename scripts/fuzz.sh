#!/usr/bin/env bash
# Runs every fuzz target of a build tree over its seeds, then for SECONDS of new inputs each.
# Fails when a seed crashes, leaks, takes more than 5 s or runs above 2 GiB; what the new
# inputs find is reported and kept.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS] [TARGET]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-20}
only=${3:-}
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
found=0
for seeds in "$here"/tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  [[ -n "$only" && "$only" != "$name" ]] && continue
  target="$build/bin/fuzz_$name"
  options=(-timeout=5 -rss_limit_mb=2048 -close_fd_mask=3 -artifact_prefix="$artifacts/$name-")
  echo "fuzz: $name over its seeds, then ${seconds} s"
  "$target" "${options[@]}" -runs=0 "$seeds"
  work=$(mktemp -d)
  # New inputs differ from run to run, so what they find is reported and kept
  # (to become a seed) without failing the run: the seeds above decide.
  if ! "$target" "${options[@]}" -max_total_time="$seconds" "$work" "$seeds"; then
    echo "fuzz: $name found an input that fails; it is kept under $artifacts"
    found=1
  fi
  rm -rf "$work"
done
if [ "$found" -ne 0 ]; then echo "fuzz: new inputs found failures (see above); the seeds all passed"; fi
