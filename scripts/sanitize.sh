#!/usr/bin/env bash
# Builds the whole project and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan and runs every test there.
# It uses the database server of the caller when MYSQL_UNIX_PORT names a
# running one (as inside the test command); otherwise it starts a private
# server in .db/asan and stops it again whatever happens.
# Arguments go to ctest, e.g. scripts/sanitize.sh -R Config
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build-asan"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMYZINTRA_SANITIZE=ON \
  -DMYZINTRA_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

server_runs() {
  mariadb-admin --no-defaults --socket="$1" -uroot ping >/dev/null 2>&1
}
if [ -n "${MYSQL_UNIX_PORT:-}" ] && server_runs "$MYSQL_UNIX_PORT"; then
  echo "sanitizer tests on the running server $MYSQL_UNIX_PORT"
else
  dbdir="$here/.db/asan"
  rm -rf "$dbdir"
  trap '"$here/scripts/db.sh" stop "$dbdir"' EXIT
  "$here/scripts/db.sh" start "$dbdir"
  export MYSQL_UNIX_PORT="$dbdir/mysqld.sock"
fi

# verify_asan_link_order=0: the suite also runs with faketime's library
# preloaded (a faked clock), which comes before the sanitizer's runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:verify_asan_link_order=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
. "$here/scripts/faked_clock.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
