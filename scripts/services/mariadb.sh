#!/usr/bin/env bash
# A private MariaDB server for the cloud tests: loopback only, on a free port,
# data, socket and pid in a temporary folder under $VOXTREL_SERVICE_DIR.
#   start: initialises the data folder, starts the server, waits until it
#          accepts connections and writes $VOXTREL_SERVICE_DIR/mariadb.env
#   stop:  shuts the server down and removes its folder
set -euo pipefail
: "${VOXTREL_SERVICE_DIR:?VOXTREL_SERVICE_DIR must name a folder}"
folder="$VOXTREL_SERVICE_DIR/mariadb"
env_file="$VOXTREL_SERVICE_DIR/mariadb.env"
socket="$folder/mysqld.sock"
pid_file="$folder/mysqld.pid"
# Each test program works in its own database voxtrel_test_<name>.
database=voxtrel_test
user=voxtrel_test

free_port() {
  python3 - <<'PY' 2>/dev/null && return
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
  # Without python: pick a random high port that nothing listens on.
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 20000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return; fi
  done
  return 1
}

client() { mariadb --no-defaults --protocol=socket --socket="$socket" -uroot "$@"; }

start() {
  command -v mariadbd >/dev/null || { echo "mariadb.sh: mariadb-server is not installed (scripts/setup.sh)" >&2; exit 1; }
  mkdir -p "$folder/data" "$folder/tmp"
  local run_user
  run_user="$(id -un)"
  if [ "$(id -u)" = 0 ]; then
    # The server refuses to run as root unless told; let the mysql account own
    # the files when it exists, as a packaged server would.
    if id mysql >/dev/null 2>&1; then run_user=mysql; chown -R mysql: "$folder"; chmod 755 "$VOXTREL_SERVICE_DIR"; fi
  fi
  mariadb-install-db --no-defaults --user="$run_user" --datadir="$folder/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$folder/install.log" 2>&1 ||
    { cat "$folder/install.log" >&2; exit 1; }
  local port
  port="$(free_port)" || { echo "mariadb.sh: no free port" >&2; exit 1; }
  mariadbd --no-defaults --user="$run_user" --datadir="$folder/data" --tmpdir="$folder/tmp" \
    --socket="$socket" --pid-file="$pid_file" --port="$port" --bind-address=127.0.0.1 \
    --skip-name-resolve --innodb-buffer-pool-size=32M --innodb-log-file-size=16M \
    --log-error="$folder/error.log" >/dev/null 2>&1 &
  local waited=0
  until client -e 'select 1' >/dev/null 2>&1; do
    sleep 0.2
    waited=$((waited + 1))
    if [ "$waited" -ge 150 ]; then # 30 s
      echo "mariadb.sh: server did not start within 30 s" >&2
      cat "$folder/error.log" >&2 || true
      stop
      exit 1
    fi
  done
  local password
  password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
  client <<SQL
CREATE DATABASE $database CHARACTER SET utf8mb4;
CREATE USER '$user'@'127.0.0.1' IDENTIFIED BY '$password';
CREATE USER '$user'@'localhost' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON \`${database//_/\\_}%\`.* TO '$user'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`${database//_/\\_}%\`.* TO '$user'@'localhost';
FLUSH PRIVILEGES;
SQL
  umask 077
  cat >"$env_file" <<ENV
VOXTREL_TEST_MYSQL_HOST=127.0.0.1
VOXTREL_TEST_MYSQL_PORT=$port
VOXTREL_TEST_MYSQL_DATABASE=$database
VOXTREL_TEST_MYSQL_USER=$user
VOXTREL_TEST_MYSQL_PASSWORD=$password
VOXTREL_TEST_MYSQL_SOCKET=$socket
ENV
  echo "mariadb.sh: server on 127.0.0.1:$port"
}

stop() {
  if [ -f "$pid_file" ]; then
    local pid
    pid="$(cat "$pid_file")"
    client -e 'shutdown' >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$folder" "$env_file"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
