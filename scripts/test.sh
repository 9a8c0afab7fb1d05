#!/usr/bin/env bash
# Builds everything and runs every test against a private MariaDB server,
# which is stopped again whatever happens.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMYZINTRA_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

dbdir="$here/.db/test"
rm -rf "$dbdir"
trap '"$here/scripts/db.sh" stop "$dbdir"' EXIT
"$here/scripts/db.sh" start "$dbdir"
export MYSQL_UNIX_PORT="$dbdir/mysqld.sock"
. "$here/scripts/faked_clock.sh"
(cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@")
# A selection of tests (arguments for ctest) skips the long runs.
if [ $# -eq 0 ]; then
  "$here/scripts/fuzz.sh"
  "$here/scripts/sanitize.sh"
fi
