#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each one, in parallel,
# from its seed corpus in fuzz/corpus/<name>.
#   scripts/fuzz.sh                 short run, a few seconds per target (test command)
#   scripts/fuzz.sh long [seconds]  long run, default 600 seconds per target
# New inputs collect in .fuzz/corpus/<name> and make later runs start further.
# A crash, leak, hang or failed check ends the script with status 1 and keeps
# the input in .fuzz/artifacts/; tests/*_fuzz_regression_test.cpp holds the
# inputs found so far.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-short}" in
  short) seconds=5 ;;
  long) seconds=${2:-600} ;;
  *) echo "usage: $0 [short | long [seconds]]" >&2; exit 2 ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "seconds must be a number: $seconds" >&2; exit 2; }

"$here/scripts/deps.sh"
build="$here/build-fuzz"
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMYZINTRA_SANITIZE=ON -DMYZINTRA_FUZZ=ON -DMYZINTRA_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)" >"$build/fuzz-build.log" 2>&1 ||
  { cat "$build/fuzz-build.log" >&2; exit 1; }

work="$here/.fuzz"
logs="$work/logs"
mkdir -p "$logs" "$work/artifacts"
# The targets' program directories; a crashed target leaves its own behind.
export TMPDIR="$work/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# One target: its status goes to logs/<name>.rc.
run_target() {
  local bin=$1 name
  name=$(basename "$bin" _fuzz)
  mkdir -p "$work/corpus/$name" "$here/fuzz/corpus/$name"
  local rc=0
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/$name-" \
    "$work/corpus/$name" "$here/fuzz/corpus/$name" >"$logs/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$logs/$name.rc"
}

targets=("$build"/fuzz/*_fuzz)
jobs=$(nproc)
echo "fuzzing ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
for bin in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$bin" &
done
wait

failed=0
for bin in "${targets[@]}"; do
  name=$(basename "$bin" _fuzz)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
  if [ "$(cat "$logs/$name.rc")" = 0 ]; then
    echo "  $name: ok, ${runs:-?} inputs"
  else
    failed=1
    echo "  $name: FAILED (log $logs/$name.log)"
    grep -E "ERROR|SUMMARY|fuzz check failed|runtime error|Test unit written" "$logs/$name.log" | head -n 20 | sed 's/^/    /'
  fi
done
exit "$failed"
