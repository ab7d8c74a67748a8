#!/usr/bin/env bash
# Fails, naming each file, when a tracked C++ source is not laid out as
# .clang-format says. With --fix it formats them in place instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed"; exit 2; }
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; fi
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' | grep -v '/node_modules/' || true)
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
if [ ${#existing[@]} -eq 0 ]; then exit 0; fi
if [ $fix -eq 1 ]; then
  clang-format -i "${existing[@]}"
  exit 0
fi
# clang-format names the file and line of each difference on stderr.
report=$(printf '%s\0' "${existing[@]}" | xargs -0 -n 16 -P "$(nproc)" clang-format --dry-run --Werror 2>&1 || true)
bad=$(printf '%s\n' "$report" | grep -o '^[^:]*\.\(cpp\|h\|hpp\|cc\):' | sort -u | sed 's/:$//' || true)
if [ -z "$bad" ]; then exit 0; fi
printf 'check-format: not formatted: %s\n' $bad
echo "check-format: run scripts/check-format.sh --fix"
exit 1
