#!/usr/bin/env bash
# The benchmark command: builds the programs, starts the private MariaDB
# server in .db/bench (socket, and a free TCP port on 127.0.0.1 for the
# network runs), prepares the benchmark databases (kept between runs, built
# again when the schema or the fill changes), measures and prints the
# tables, and stops the server again whatever happens. Exit code 3: a
# target was missed.
#   bench/run.sh [RUNS] [BUDGET_SECONDS]
# RUNS: runs per action (default 5); BUDGET_SECONDS: time per action on the
# database without indexes (default 6).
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

# prepare DBNAME SCHEMA-FUNCTION DEPOTS: the database with its holdings
# spread over DEPOTS depots and ten years of quotes, unless the marker says
# it is there in this version.
prepare() {
  local name=$1 schema=$2 depots=$3 marker="$dbdir/$1.version"
  if [ "$(cat "$marker" 2>/dev/null)" = "$version" ] &&
     [ -n "$(sql -N -e "SHOW DATABASES LIKE '$name'")" ]; then
    return
  fi
  echo "building database $name ..."
  rm -f "$marker"
  sql -e "DROP DATABASE IF EXISTS $name;
          CREATE DATABASE $name CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
  "$schema" | sql "$name"
  { echo "SET @depots = $depots;"; cat "$here/bench/holdings.sql"; } | sql "$name"
  sql "$name" <"$here/bench/quote_days.sql"
  sql "$name" -e "ANALYZE TABLE depot, aktie, kurs" >/dev/null
  echo "$version" >"$marker"
}
prepare bench with_indexes 9
prepare bench_noindex without_indexes 9
prepare bench_one with_indexes 1
# Each run starts from the same quotes of the benchmark day.
for name in bench bench_noindex bench_one; do sql "$name" <"$here/bench/quote_days.sql"; done

"$build/bench/zintra_bench" bench bench_noindex bench_one "$DB_TCP_PORT" "$@"
