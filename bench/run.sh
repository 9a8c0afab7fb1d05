#!/usr/bin/env bash
# The benchmark command: builds the programs, starts the private MariaDB
# server in .db/bench (socket, and a free TCP port on 127.0.0.1 for the
# network runs), prepares the benchmark databases (kept between runs, built
# again when the schema or the fill changes), measures and prints the
# tables, and stops the server again whatever happens. Exit code 3: a
# target was missed.
#   bench/run.sh [RUNS] [BUDGET_SECONDS]
#   bench/run.sh prepare        (only the databases)
# RUNS: runs per action (default 5); BUDGET_SECONDS: time per action on the
# database without indexes (default 6).
# MYZINTRA_BENCH_TIME: the local date and time the programs run at (default
# Wednesday 2026-12-16 11:00:00, a weekday with the year's months behind
# it). The benchmark and its children run through libfaketime from that
# moment on; the server keeps the real clock (the history ends before today).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j8 --target zintra_bench >/dev/null

dbdir="$here/.db/bench"
trap '"$here/scripts/db.sh" stop "$dbdir"' EXIT
# A server left running by an interrupted run may lack the TCP port.
"$here/scripts/db.sh" stop "$dbdir"
bench_time=${MYZINTRA_BENCH_TIME:-2026-12-16 11:00:00}
bench_date=${bench_time%% *}
# libfaketime itself rather than its wrapper, whose semaphore a stale one
# of an ended run can block; each program's clock starts at the given time.
faketime_lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1)
[ -n "$faketime_lib" ] || { echo "bench/run.sh: libfaketime is missing (Debian package faketime)" >&2; exit 1; }
# The programs check the server's certificates at the benchmark's time, so
# certificates made later are made again at that time.
not_before() { date -d "$(openssl x509 -in "$1" -noout -startdate 2>/dev/null | cut -d= -f2)" +%s 2>/dev/null || echo 0; }
bench_seconds=$(date -d "$bench_time" +%s)
for cert in "$dbdir/tls/ca.pem" "$dbdir/tls/server.pem"; do
  started=$(not_before "$cert")
  if [ "$started" = 0 ] || [ "$started" -gt "$bench_seconds" ]; then
    rm -rf "$dbdir/tls"
    LD_PRELOAD="$faketime_lib" FAKETIME="@$bench_time" "$here/scripts/db.sh" tls "$dbdir"
    break
  fi
done
DB_TCP_PORT=$(perl -MIO::Socket::INET -e 'print IO::Socket::INET->new(Listen => 1, LocalAddr => "127.0.0.1:0")->sockport')
export DB_TCP_PORT DB_TLS=1 MYZINTRA_BENCH_CA="$dbdir/tls/ca.pem"  # the TCP runs go with TLS
# 1.3 million quote rows: the large sizes.
MYZINTRA_DB_BUFFER_POOL=512M MYZINTRA_DB_REDO_LOG=256M "$here/scripts/db.sh" start "$dbdir"
export MYSQL_UNIX_PORT="$dbdir/mysqld.sock"
sql() { mariadb --no-defaults --socket="$MYSQL_UNIX_PORT" -uroot "$@"; }

with_indexes() { cat "$here/portfolio/schema.sql"; }
# The schema's tables without their KEY lines (and the comma before them).
without_indexes() {
  perl -0777 -pe 's/^\s*KEY\b.*\n//mg; s/,(\s*(?:--[^\n]*\n\s*)*)\)/$1)/g' "$here/portfolio/schema.sql"
}
version=$( { cat "$here/portfolio/schema.sql" "$here/bench/holdings.sql" "$here/bench/quote_days.sql"
             declare -f without_indexes; } | sha256sum | cut -c1-16)

# The history of one database: its days of quotes.
declare -A history=([bench]=3653 [bench_noindex]=3653 [bench_one]=3653 [bench_mix]=3653 [bench_big]=400)
quote_days() { { echo "SET @today = DATE('$bench_date'), @history = ${history[$1]};"
                 cat "$here/bench/quote_days.sql"; } | sql "$1"; }

# prepare DBNAME SCHEMA-FUNCTION HOLDINGS DEPOTS STRIDE DEPOT1: the database
# with HOLDINGS holdings (bench/holdings.sql: depot 1 gets every STRIDE-th,
# DEPOT1 of them, the rest the other DEPOTS - 1 depots) and its history of
# quotes, unless the marker says it is there in this version.
prepare() {
  local name=$1 schema=$2 marker="$dbdir/$1.version"
  if [ "$(cat "$marker" 2>/dev/null)" = "$version" ] &&
     [ -n "$(sql -N -e "SHOW DATABASES LIKE '$name'")" ]; then
    return
  fi
  echo "building database $name ..."
  rm -f "$marker"
  sql -e "DROP DATABASE IF EXISTS $name;
          CREATE DATABASE $name CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
  "$schema" | sql "$name"
  { echo "SET @today = DATE('$bench_date'), @holdings = $3, @depots = $4, @stride = $5, @depot1 = $6;"
    cat "$here/bench/holdings.sql"; } | sql "$name"
  quote_days "$name"
  sql "$name" -e "ANALYZE TABLE depot, aktie, kurs" >/dev/null
  echo "$version" >"$marker"
}
# bench: 500 holdings, depot 1 with 56 of them, every ninth ID; bench_one:
# 500 in depot 1, consecutive IDs; bench_mix: 1,000 holdings, depot 1 with
# every second ID; bench_big: 10,000 holdings, depot 1 with every 20th.
prepare bench with_indexes 500 9 9 56
prepare bench_noindex without_indexes 500 9 9 56
prepare bench_one with_indexes 500 1 1 500
prepare bench_mix with_indexes 1000 2 2 500
prepare bench_big with_indexes 10000 9 20 500
[ "${1:-}" = prepare ] && exit 0
# Each run starts from the same quotes of the benchmark day.
for name in "${!history[@]}"; do quote_days "$name"; done

LD_PRELOAD="$faketime_lib" FAKETIME="@$bench_time" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  "$build/bench/zintra_bench" bench bench_noindex bench_one bench_mix bench_big "$DB_TCP_PORT" "$@"
