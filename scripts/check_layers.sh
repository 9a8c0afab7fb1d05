#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# Layers bottom up: base, console | portfolio, storage, quotes, export,
# convert, ui, app. Each entry lists what a folder may include. A file in a
# subfolder belongs to its top folder's layer; an include is taken relative
# to the including file when it starts with "." or names a file beside it,
# otherwise relative to the source root.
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

# normalized: the path with "." and "x/.." removed (no file system access).
normalize() {
  local IFS=/ part
  local -a parts kept=()
  read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    case $part in
      '' | .) ;;
      ..) if ((${#kept[@]})) && [[ ${kept[-1]} != .. ]]; then unset 'kept[-1]'; else kept+=(..); fi ;;
      *) kept+=("$part") ;;
    esac
  done
  normalized="${kept[*]}"
}

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    rel=${file#$root/}
    [[ ${line#*:} =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]] || continue
    include=${BASH_REMATCH[1]}
    if [[ $include == .* || -e "${file%/*}/$include" || $include != */* ]]; then
      normalize "${rel%/*}/$include"
    else
      normalize "$include"
    fi
    target=${normalized%%/*}
    if [[ $normalized != */* || " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "layer violation: $rel includes $include (a $folder/ file may include: ${allowed[$folder]})" >&2
      status=1
    fi
  done < <(grep -rH --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
             "$root/$folder" 2>/dev/null || true)
done
exit $status
