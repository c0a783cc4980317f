# shellcheck shell=bash
# Shared helpers of scripts/test and scripts/run. Source it; do not run it.
#
#   zundar_install_packages      Debian packages for building, testing, running
#   zundar_build                 configure and build into build/ (all, or targets)
#   zundar_server_write_cnf      option file of a private MariaDB server
#   zundar_server_init           mariadb-install-db into a data directory
#   zundar_server_start          start a private server, wait until it answers
#   zundar_server_stop           stop a server that we started, by its pid
#   zundar_server_sql            run SQL from stdin as passwordless root
#   zundar_secure_root           root passwords, no other accounts
#   zundar_client_env            environment that points clients at the server
#   zundar_random_password       a fresh password

ZUNDAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZUNDAR_BUILD_DIR="${ZUNDAR_BUILD_DIR:-$ZUNDAR_ROOT/build}"

ZUNDAR_PACKAGES=(
    build-essential cmake pkg-config
    qtbase5-dev qtbase5-dev-tools libqt5sql5-mysql
    mariadb-server mariadb-client
    xvfb xauth
    clang-format
    fonts-wqy-microhei
)

zundar_log() {
    printf 'zundar: %s\n' "$*" >&2
}

zundar_die() {
    zundar_log "error: $*"
    exit 1
}

# Runs a command as root: directly when we are root, else through sudo.
zundar_as_root() {
    if [[ $EUID -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        zundar_die "need root (or sudo) to run: $*"
    fi
}

zundar_missing_packages() {
    local p status
    for p in "${ZUNDAR_PACKAGES[@]}"; do
        status="$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)"
        if [[ "$status" != "install ok installed" ]]; then
            printf '%s\n' "$p"
        fi
    done
}

zundar_install_packages() {
    local missing
    mapfile -t missing < <(zundar_missing_packages)
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    zundar_log "installing packages: ${missing[*]}"

    # mariadb-server's maintainer scripts try to start the system's own
    # service. We never use it (every server of ours is private), so deny
    # service starts for the duration of the install unless the machine
    # already has a policy of its own.
    local policy=${ZUNDAR_POLICY_RC:-/usr/sbin/policy-rc.d} placed_policy=0
    if [[ ! -e $policy ]]; then
        zundar_as_root sh -c "printf '#!/bin/sh\n# zundar: no service starts while installing\nexit 101\n' > $policy && chmod 755 $policy"
        placed_policy=1
    fi

    local rc=0
    {
        zundar_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
            zundar_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
                --no-install-recommends "${missing[@]}"
    } || rc=$?

    if [[ $placed_policy -eq 1 ]]; then
        zundar_as_root rm -f "$policy"
    fi
    [[ $rc -eq 0 ]] || zundar_die "apt-get failed (status $rc)"

    mapfile -t missing < <(zundar_missing_packages)
    [[ ${#missing[@]} -eq 0 ]] || zundar_die "still missing after install: ${missing[*]}"
}

# zundar_build [TARGET...]
#   Configures and builds everything, or only the given targets.
zundar_build() {
    local targets=()
    if [[ $# -gt 0 ]]; then
        targets=(--target "$@")
    fi
    cmake -S "$ZUNDAR_ROOT" -B "$ZUNDAR_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$ZUNDAR_BUILD_DIR" -j"$(nproc)" "${targets[@]}"
}

# The server program: mariadbd, or mysqld on older installs. /usr/sbin is not
# on an ordinary user's PATH on Debian, so look there first.
zundar_server_program() {
    local p
    for p in /usr/sbin/mariadbd /usr/sbin/mysqld; do
        if [[ -x $p ]]; then
            printf '%s\n' "$p"
            return 0
        fi
    done
    p="$(command -v mariadbd || command -v mysqld || true)"
    [[ -n $p ]] || zundar_die "no MariaDB server program found (package mariadb-server)"
    printf '%s\n' "$p"
}

zundar_random_password() {
    # 8 random bytes as 16 hexadecimal digits: nothing that needs quoting.
    od -An -N8 -tx1 /dev/urandom | tr -d ' \n'
}

# Quotes a value for a MariaDB option file.
zundar_cnf_quote() {
    local v=$1
    v=${v//\\/\\\\}
    v=${v//\"/\\\"}
    printf '"%s"' "$v"
}

# A private server lives entirely in one directory DIR: DIR/my.cnf (its
# option file), DIR/data, DIR/mysqld.sock, DIR/mysqld.pid, DIR/error.log.

# zundar_server_write_cnf DIR PORT
#   Writes DIR/my.cnf. PORT 0 means socket only (skip-networking); any other
#   port is bound on 127.0.0.1 only. Extra [mysqld] lines may be given in
#   ZUNDAR_SERVER_EXTRA_CNF.
zundar_server_write_cnf() {
    local dir=$1 port=$2
    local sock="$dir/mysqld.sock"
    # Unix socket paths are limited to 107 bytes.
    if [[ ${#sock} -gt 100 ]]; then
        zundar_die "socket path too long for a Unix socket: $sock"
    fi
    {
        printf '# Private MariaDB server of ZUNDAR, written by scripts/.\n'
        printf '[mysqld]\n'
        printf 'datadir=%s\n' "$(zundar_cnf_quote "$dir/data")"
        printf 'socket=%s\n' "$(zundar_cnf_quote "$sock")"
        printf 'pid-file=%s\n' "$(zundar_cnf_quote "$dir/mysqld.pid")"
        printf 'log-error=%s\n' "$(zundar_cnf_quote "$dir/error.log")"
        if [[ $port -eq 0 ]]; then
            printf 'skip-networking\n'
        else
            printf 'port=%s\n' "$port"
            printf 'bind-address=127.0.0.1\n'
        fi
        # mariadbd refuses to run as root unless told to.
        if [[ $EUID -eq 0 ]]; then
            printf 'user=root\n'
        fi
        printf 'default-storage-engine=InnoDB\n'
        printf 'innodb_buffer_pool_size=64M\n'
        if [[ -n ${ZUNDAR_SERVER_EXTRA_CNF:-} ]]; then
            printf '%s\n' "$ZUNDAR_SERVER_EXTRA_CNF"
        fi
        # Read by the client tools when MARIADB_HOME names DIR (see
        # zundar_client_env); the server ignores this group.
        printf '\n[client]\n'
        printf 'socket=%s\n' "$(zundar_cnf_quote "$sock")"
        if [[ $port -ne 0 ]]; then
            printf 'port=%s\n' "$port"
        fi
    } >"$dir/my.cnf"
}

# zundar_server_init DIR
#   Creates the system tables in DIR/data. root is created without a
#   password; the caller sets one. mariadb-install-db splits paths at blanks,
#   so it is given a blank-free symbolic link to DIR and an option file of
#   its own.
zundar_server_init() {
    local dir=$1 work
    work="$(mktemp -d /tmp/zundar-init.XXXXXX)"
    ln -s "$dir" "$work/d"
    {
        printf '[mysqld]\n'
        printf 'datadir=%s\n' "$work/d/data"
        if [[ $EUID -eq 0 ]]; then
            printf 'user=root\n'
        fi
    } >"$work/my.cnf"
    local rc=0
    mariadb-install-db --defaults-file="$work/my.cnf" \
        --auth-root-authentication-method=normal --skip-test-db \
        >"$dir/install-db.log" 2>&1 || rc=$?
    rm -rf -- "$work"
    # It may also give up with status 0 (for instance when it finds system
    # tables already there), so check what it left.
    if [[ $rc -ne 0 || ! -d $dir/data/mysql ]]; then
        cat "$dir/install-db.log" >&2
        zundar_die "mariadb-install-db failed for $dir/data"
    fi
}

# zundar_server_start DIR [SECONDS]
#   Starts the server as our own child process and waits (bounded) until it
#   accepts connections on its socket. Sets ZUNDAR_SERVER_PID. Returns 1 when
#   the server ended or did not answer in time (the caller may retry, for
#   instance with another port); in the latter case it is stopped first.
zundar_server_start() {
    local dir=$1 limit=${2:-60}
    local sock="$dir/mysqld.sock" server
    server="$(zundar_server_program)"
    : >"$dir/error.log"
    "$server" --defaults-file="$dir/my.cnf" </dev/null >>"$dir/server.out" 2>&1 &
    ZUNDAR_SERVER_PID=$!

    local deadline=$((SECONDS + limit))
    while ((SECONDS < deadline)); do
        if ! kill -0 "$ZUNDAR_SERVER_PID" 2>/dev/null; then
            wait "$ZUNDAR_SERVER_PID" 2>/dev/null || true
            ZUNDAR_SERVER_PID=
            zundar_log "the server ended at start; its log:"
            tail -n 20 "$dir/error.log" >&2 || true
            return 1
        fi
        if [[ -S $sock ]] && mariadb-admin --no-defaults --socket="$sock" --user=root \
            --connect-timeout=2 ping >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.2
    done
    zundar_log "the server did not answer within ${limit} s; its log:"
    tail -n 20 "$dir/error.log" >&2 || true
    zundar_server_stop "$ZUNDAR_SERVER_PID"
    ZUNDAR_SERVER_PID=
    return 1
}

# zundar_server_stop PID [SECONDS]
#   Stops a server that zundar_server_start started: SIGTERM, wait for it to
#   end, SIGKILL when it hangs. Never give it any other pid.
zundar_server_stop() {
    local pid=$1 limit=${2:-30}
    [[ -n $pid ]] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        local deadline=$((SECONDS + limit))
        while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
            sleep 0.2
        done
        if kill -0 "$pid" 2>/dev/null; then
            zundar_log "server $pid did not stop within ${limit} s; killing it"
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    wait "$pid" 2>/dev/null || true
}

# zundar_server_sql DIR [client options...] < SQL
#   Runs SQL as root over the server's socket, reading no option file. Only
#   for the passwordless root of a freshly initialised server.
zundar_server_sql() {
    local dir=$1
    shift
    mariadb --no-defaults --socket="$dir/mysqld.sock" --user=root "$@"
}

# zundar_secure_root DIR PASSWORD HOST...
#   Gives root at each HOST the password (mysql_native_password) and every
#   privilege, and drops every other account but the server's own
#   mariadb.sys: anonymous accounts would otherwise shadow accounts at
#   host % for local connections.
zundar_secure_root() {
    local dir=$1 password=$2
    shift 2
    local hosts="" h
    for h in "$@"; do
        hosts+="${hosts:+,}'$h'"
    done
    local drops
    drops="$(zundar_server_sql "$dir" --batch --skip-column-names <<SQL
SELECT CONCAT('DROP USER ', QUOTE(User), '@', QUOTE(Host), ';') FROM mysql.user
 WHERE User <> 'mariadb.sys' AND NOT (User = 'root' AND Host IN ($hosts));
SQL
)"
    {
        printf '%s\n' "$drops"
        for h in "$@"; do
            printf "CREATE USER IF NOT EXISTS 'root'@'%s';\n" "$h"
            printf "GRANT ALL PRIVILEGES ON *.* TO 'root'@'%s' WITH GRANT OPTION;\n" "$h"
        done
        # Passwords last: the connection we run on is root@localhost.
        for h in "$@"; do
            printf "ALTER USER 'root'@'%s' IDENTIFIED VIA mysql_native_password USING PASSWORD('%s');\n" \
                "$h" "$password"
        done
        printf 'FLUSH PRIVILEGES;\n'
    } | zundar_server_sql "$dir"
}

# zundar_client_env DIR
#   Exports what the program, the tests and the client tools need to reach
#   the server in DIR: MYSQL_UNIX_PORT (and MYSQL_TCP_PORT when it listens on
#   TCP) for the client library, and MARIADB_HOME for the mysql/mysqldump
#   tools. Debian's /etc/mysql/my.cnf names the system's socket, and for the
#   tools an option file beats MYSQL_UNIX_PORT; they read $MARIADB_HOME/my.cnf
#   after it, and its [client] group names the private socket.
zundar_client_env() {
    local dir=$1 port=${2:-0}
    export MYSQL_UNIX_PORT="$dir/mysqld.sock"
    if [[ $port -ne 0 ]]; then
        export MYSQL_TCP_PORT="$port"
    fi
    export MARIADB_HOME="$dir"
    export MYSQL_HOME="$dir"
}

# Prints a loopback TCP port that nothing listens on now. The server may
# still lose a race for it; zundar_start_test_server then tries another.
zundar_free_port() {
    local port tries
    for ((tries = 0; tries < 200; tries++)); do
        port=$((20000 + RANDOM % 40000))
        # A connect that fails means nobody listens there.
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            printf '%s\n' "$port"
            return 0
        fi
    done
    zundar_die "found no free loopback port"
}

# zundar_start_test_server DIR PASSWORD
#   A fresh server in the empty directory DIR, on its own socket and a free
#   loopback port, root@localhost and root@127.0.0.1 with the password.
#   Sets ZUNDAR_SERVER_PID and ZUNDAR_SERVER_PORT.
zundar_start_test_server() {
    local dir=$1 password=$2 attempt
    for ((attempt = 1; attempt <= 5; attempt++)); do
        ZUNDAR_SERVER_PORT="$(zundar_free_port)"
        zundar_server_write_cnf "$dir" "$ZUNDAR_SERVER_PORT"
        if [[ ! -d $dir/data/mysql ]]; then
            zundar_server_init "$dir"
        fi
        if zundar_server_start "$dir" 60; then
            zundar_secure_root "$dir" "$password" localhost 127.0.0.1
            return 0
        fi
        # Only losing the port to someone else is worth another try.
        if ! grep -q -e 'Address already in use' -e 'Bind on TCP/IP port' "$dir/error.log"; then
            break
        fi
        zundar_log "port $ZUNDAR_SERVER_PORT was taken meanwhile; trying another"
    done
    zundar_die "could not start the test server"
}
