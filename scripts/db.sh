#!/usr/bin/env bash
# Private MariaDB server of the project: own data folder, Unix socket only.
#   scripts/db.sh start|stop|status [folder]      (folder default: .db/run)
#   scripts/db.sh create DBNAME [folder]           database with the schema
#   scripts/db.sh tls [folder]                     only the certificates of DB_TLS=1
# Prints nothing but errors; "env" prints the MYSQL_UNIX_PORT line to use.
# The redo log and buffer pool are sized for a portfolio and the tests (an
# empty server folder stays far below 150 MB); MYZINTRA_DB_BUFFER_POOL and
# MYZINTRA_DB_REDO_LOG name other sizes (the benchmark's large database).
# DB_TCP_PORT=N: the server also listens on 127.0.0.1:N (the benchmark's
# network runs); otherwise it has no TCP port. MYZINTRA_DB_OPTIONS: more
# server options (a test's own server, e.g. --lower-case-table-names=1).
# DB_TLS=1 (with DB_TCP_PORT): a certificate authority and a server
# certificate are made with openssl in folder/tls (ca.pem is the one to
# trust), and the server requires TLS on every TCP connection.
# DB_TLS_NAMES names the certificate's host names and addresses (default
# "localhost 127.0.0.1"); another name makes a certificate for the wrong host.
# folder/tls/client.pem and client-key.pem are a client certificate of the
# same authority, for accounts that require one (REQUIRE X509).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# The server programs live in sbin or libexec, which a normal user's PATH lacks.
PATH="$PATH:/usr/sbin:/usr/libexec"
cmd=${1:-status}
if [ "$cmd" = create ]; then
  dbname=${2:?database name}
  dir=${3:-$here/.db/run}
else
  dir=${2:-$here/.db/run}
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
sock="$dir/mysqld.sock"
buffer_pool=${MYZINTRA_DB_BUFFER_POOL:-64M}
redo_log=${MYZINTRA_DB_REDO_LOG:-16M}
user_opt=()
[ "$(id -u)" -eq 0 ] && user_opt=(--user=root)

client() { mariadb --no-defaults --socket="$sock" -uroot "$@"; }
running() { mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; }

need() {
  command -v "$1" >/dev/null ||
    { echo "$1 not found (package mariadb-server; looked in $PATH)" >&2; exit 1; }
}

# A failed first start leaves no half-made data folder behind.
forget_new_data() { [ "$1" = 1 ] && rm -rf "$dir/data" "$dir/tmp"; return 0; }

# What the server said: its error log (when it got that far) and its own output.
show_server_output() {
  local f
  for f in "$dir/error.log" "$dir/server.out"; do
    [ -s "$f" ] && { echo "--- $f" >&2; tail -n 20 "$f" >&2; }
  done
  return 0
}

start() {
  running && return 0
  local tls
  set_tls_options
  need mariadbd
  need mariadb-install-db
  local fresh=0
  if [ ! -d "$dir/data/mysql" ]; then
    fresh=1
    mkdir -p "$dir/data" "$dir/tmp"
    # Own temporary folder: two servers set up at once must not share /tmp names.
    mariadb-install-db --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" "${user_opt[@]}" \
      --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 ||
      { echo "MariaDB could not set up $dir/data:" >&2; cat "$dir/install.log" >&2
        forget_new_data 1; exit 1; }
  fi
  mkdir -p "$dir/tmp"
  rm -f "$dir/error.log" "$dir/server.out"
  local net=(--skip-networking)
  [ -n "${DB_TCP_PORT:-}" ] && net=(--port="$DB_TCP_PORT" --bind-address=127.0.0.1)
  local more=()
  [ -n "${MYZINTRA_DB_OPTIONS:-}" ] && read -r -a more <<<"$MYZINTRA_DB_OPTIONS"
  # Own session leader, so that the caller's terminal signals do not reach it;
  # setsid waits for it, so that $! tells whether it still runs.
  setsid -w mariadbd --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --socket="$sock" "${net[@]}" \
    "${tls[@]}" \
    --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" "${user_opt[@]}" \
    --innodb-buffer-pool-size="$buffer_pool" --innodb-log-file-size="$redo_log" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci "${more[@]}" \
    </dev/null >"$dir/server.out" 2>&1 &
  local server=$!
  for _ in $(seq 1 300); do
    running && return 0
    kill -0 "$server" 2>/dev/null || break  # it gave up: no need to wait longer
    sleep 0.1
  done
  echo "MariaDB did not start in $dir" >&2
  show_server_output
  { kill "$server" && wait "$server"; } 2>/dev/null || true
  forget_new_data "$fresh"
  exit 1
}

# Makes folder/tls/{ca,server}.pem and their keys once; a change of
# DB_TLS_NAMES makes a new server certificate.
make_tls() {
  local folder="$dir/tls" names=${DB_TLS_NAMES:-localhost 127.0.0.1} san="" n
  for n in $names; do
    if [[ $n =~ ^[0-9.]+$|: ]]; then san+="${san:+,}IP:$n"; else san+="${san:+,}DNS:$n"; fi
  done
  mkdir -p "$folder"
  chmod 700 "$folder"
  if [ ! -s "$folder/ca.pem" ]; then
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=MyZintra test CA" \
      -keyout "$folder/ca-key.pem" -out "$folder/ca.pem" >"$folder/openssl.log" 2>&1 ||
      { cat "$folder/openssl.log" >&2; exit 1; }
  fi
  [ -s "$folder/client.pem" ] || sign_tls client "/CN=MyZintra test client" "clientAuth"
  [ -s "$folder/server.pem" ] && [ "$(cat "$folder/names" 2>/dev/null)" = "$san" ] && return 0
  sign_tls server "/CN=${names%% *}" "serverAuth" "subjectAltName=$san"
  echo "$san" >"$folder/names"
}

# sign_tls NAME SUBJECT USAGE [EXTENSION]: folder/tls/NAME.pem and NAME-key.pem,
# signed by the folder's authority.
sign_tls() {
  local folder="$dir/tls"
  openssl req -newkey rsa:2048 -nodes -subj "$2" -keyout "$folder/$1-key.pem" -out "$folder/$1.csr" \
    >"$folder/openssl.log" 2>&1 &&
    openssl x509 -req -in "$folder/$1.csr" -CA "$folder/ca.pem" -CAkey "$folder/ca-key.pem" -CAcreateserial \
      -days 3650 -extfile <(printf 'extendedKeyUsage=%s\n%s\n' "$3" "${4:-}") -out "$folder/$1.pem" \
      >>"$folder/openssl.log" 2>&1 ||
    { cat "$folder/openssl.log" >&2; exit 1; }
}

# The server's TLS options (DB_TLS=1) into the caller's array tls.
set_tls_options() {
  tls=()
  [ "${DB_TLS:-}" = 1 ] || return 0
  [ -n "${DB_TCP_PORT:-}" ] || { echo "DB_TLS=1 needs DB_TCP_PORT" >&2; exit 2; }
  make_tls
  tls=(--ssl-ca="$dir/tls/ca.pem" --ssl-cert="$dir/tls/server.pem"
       --ssl-key="$dir/tls/server-key.pem" --require-secure-transport=ON)
}

stop() {
  running || return 0
  mariadb-admin --no-defaults --socket="$sock" -uroot shutdown >/dev/null 2>&1 || true
  for _ in $(seq 1 300); do
    [ -e "$dir/mysqld.pid" ] || return 0
    sleep 0.1
  done
  echo "MariaDB did not stop in $dir" >&2
  show_server_output
  exit 1
}

case "$cmd" in
  start) start ;;
  stop) stop ;;
  status) if running; then echo "running: $sock"; else echo "stopped"; exit 3; fi ;;
  env) echo "export MYSQL_UNIX_PORT=$sock" ;;
  tls) make_tls ;;
  create)
    start
    client -e "CREATE DATABASE IF NOT EXISTS \`$dbname\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
    client "$dbname" <"$here/portfolio/schema.sql"
    ;;
  *) echo "usage: $0 start|stop|status|env|tls [folder] | create DBNAME [folder]" >&2; exit 2 ;;
esac
