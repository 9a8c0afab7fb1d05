#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# Layers bottom up: base, console | portfolio, storage, quotes, export,
# convert, ui, app. Each entry lists what a folder may include.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
declare -A allowed=(
  [base]="base"
  [console]="base console"
  [portfolio]="base portfolio"
  [storage]="base portfolio storage"
  [quotes]="base portfolio quotes"
  [export]="base portfolio export"
  [convert]="base portfolio convert"
  [ui]="base console portfolio storage quotes export ui"
  [app]="base console portfolio storage quotes export convert ui app"
)
status=0
for folder in "${!allowed[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "layer violation: ${file#$root/} includes $target/ (a $folder/ file may include: ${allowed[$folder]})" >&2
      status=1
    fi
  done < <(grep -H '^#include "[^"]*/' "$root/$folder"/*.h "$root/$folder"/*.cpp 2>/dev/null || true)
done
exit $status
