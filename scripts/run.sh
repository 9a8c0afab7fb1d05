#!/usr/bin/env bash
# Builds MyZintra and runs it on a private database kept in .db/run, with its
# program directory (configuration, log, exports) in run/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build"
# Configured once; the build configures again by itself when a CMake file changed.
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target MyZintra ZinToMy
dbdir="$here/.db/run"
# The kernel's SIGHUP of a closed window may come while the server is being
# stopped: the stop must not die of it.
stop_server() {
  trap '' HUP
  "$here/scripts/db.sh" stop "$dbdir"
}
trap stop_server EXIT
"$here/scripts/db.sh" create myzintra "$dbdir"
progdir="$here/run"
mkdir -p "$progdir"
if [ ! -f "$progdir/MyZintra.Cfg" ]; then
  cat >"$progdir/MyZintra.Cfg" <<CFG
; MyZintra settings (see README)
MYHOST localhost
MYUSER root
MYPASSWORD
MYDB myzintra
WAEHRUNG EUR
SORTIEREN 1
STEUERFREI 365
CFG
fi
export MYSQL_UNIX_PORT="$dbdir/mysqld.sock"
export MYZINTRA_DIR="$progdir/"
# Closing the window sends SIGHUP to this script as well as to MyZintra: the
# script waits until MyZintra has saved and ended, then stops the server.
trap ':' HUP TERM INT
set +e
"$build/MyZintra" "$@"
rc=$?
echo "MyZintra ended with code $rc" || true
exit $rc
