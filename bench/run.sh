#!/usr/bin/env bash
# Builds the benchmarks, starts a private MariaDB server in .db/bench, fills a
# database with two depots of 500 holdings and ten years of weekday quotes
# each, runs the benchmarks and stops the server again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_main_screen --target bench_exports --target bench_performance

dbdir="$here/.db/bench"
trap '"$here/scripts/db.sh" stop "$dbdir"' EXIT
"$here/scripts/db.sh" start "$dbdir"
export MYSQL_UNIX_PORT="$dbdir/mysqld.sock"
sql() { mariadb --no-defaults --socket="$MYSQL_UNIX_PORT" -uroot "$@"; }

sql -e "DROP DATABASE IF EXISTS bench"
"$here/scripts/db.sh" create bench "$dbdir"
echo "filling the database ..."
sql bench <<'SQL'
INSERT INTO depot VALUES (0,1,'Bench eins'),(0,2,'Bench zwei');
INSERT INTO aktie
  SELECT 0, d.seq, LPAD(d.seq * 1000 + n.seq, 6, '0'), CONCAT('S', d.seq, LPAD(n.seq, 3, '0')), 'F',
         CONCAT('Aktie ', d.seq, '-', n.seq),
         10 + n.seq % 90, 'EUR', 1, 10 + n.seq % 50, CURDATE() - INTERVAL n.seq * 5 DAY,
         4.9, 0.25, 0, 0, n.seq % 17 = 0
  FROM seq_1_to_2 d, seq_1_to_500 n;
INSERT INTO kurs
  SELECT 0, p.AktieID, p.kurs + 1, p.kurs - 1, TIMESTAMP(p.tag, '17:35:00'), p.kurs,
         1000 + p.AktieID, p.kurs - 0.5, 1
  FROM (SELECT a.AktieID, CURDATE() - INTERVAL s.seq DAY AS tag, 20 + ((s.seq + a.AktieID) % 37) * 0.5 AS kurs
        FROM aktie a, seq_0_to_3652 s WHERE WEEKDAY(CURDATE() - INTERVAL s.seq DAY) < 5) p;
ANALYZE TABLE aktie, kurs;
SQL
sql bench -N -e "SELECT CONCAT(COUNT(*), ' quotes') FROM kurs"
"$build/bench/bench_main_screen" bench
"$build/bench/bench_exports" bench
"$build/bench/bench_performance" bench
