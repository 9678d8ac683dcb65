#!/bin/bash
# The loopback Firebird server of the test runs.
#   fbserver.sh start <dir> <system firebird root>   writes <dir>/server.env
#   fbserver.sh stop <dir>
#   fbserver.sh restart <dir>                         the same server stopped and started again
# Its own root, security database, lock folder, port and test user; nothing of the system's
# installation is changed.
set -euo pipefail
cmd=$1
dir=$(realpath -m "$2")

stop() {
    if [ -f "$dir/pid" ]; then
        pid=$(cat "$dir/pid")
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -9 "$pid" 2>/dev/null || true
        fi
        rm -f "$dir/pid"
    fi
}

# Starts the server of $root on $port and waits until it answers; writes server.env.
serve() {
    FIREBIRD=$root FIREBIRD_LOCK=$dir/lock setsid /usr/sbin/firebird >> "$dir/server.log" 2>&1 < /dev/null &
    echo $! > "$dir/pid"
    # Up to five minutes: a loaded machine starts the server slowly; a server that ended is
    # not waited for.
    for _ in $(seq 3000); do
        kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
        if (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; then
            cat > "$dir/server.env" <<ENV
ZX_SERVER_HOST=127.0.0.1
ZX_SERVER_PORT=$port
ZX_SERVER_USER=SYSDBA
ZX_SERVER_PASSWORD=$password
ENV
            chmod 600 "$dir/server.env"
            echo "Firebird test server on 127.0.0.1:$port"
            exit 0
        fi
        sleep 0.1
    done
    echo "The Firebird test server did not start:" >&2
    cat "$dir/server.log" >&2
    stop
    exit 1
}

case "$cmd" in
stop)
    stop
    exit 0
    ;;
start)
    sys=$3
    stop
    rm -rf "$dir"
    root="$dir/root"
    mkdir -p "$dir/lock"
    # The server loads the module the build put into the program's root (bin/ beside <dir>).
    udfdir=${ZX_UDF_DIR:-$(dirname "$dir")/bin/firebird/UDF}
    "$(dirname "$0")/../../cmake/make-firebird-root.sh" "$sys" "$root" "$udfdir"
    rm -f "$root/databases.conf"
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    cat > "$root/firebird.conf" <<CONF
ServerMode = Super
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
IpcName = zx_test_fb_$port
UdfAccess = Restrict \$(this)/UDF
CONF
    echo "security.db = $root/security3.fdb" > "$root/databases.conf"

    # Own security database whose SYSDBA gets a password made for this run only.
    password=$(python3 -c 'import secrets; print(secrets.token_hex(12))')
    secsql="$dir/security.sql"
    if [ -r /var/lib/firebird/3.0/system/security3.fdb ]; then
        cp /var/lib/firebird/3.0/system/security3.fdb "$root/security3.fdb"
    else
        printf "CREATE DATABASE '%s';\nCOMMIT;\n" "$root/security3.fdb" > "$secsql"
        cat /usr/share/firebird/3.0/security.sql >> "$secsql"
        FIREBIRD=$root FIREBIRD_LOCK=$dir/lock isql-fb -q -user SYSDBA -i "$secsql" >/dev/null
    fi
    FIREBIRD=$root FIREBIRD_LOCK=$dir/lock isql-fb -q -user SYSDBA "$root/security3.fdb" <<SQL
CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp;
COMMIT;
SQL
    serve
    ;;
restart)
    # The same server again, on its folder, port and user: the clients reconnect as to the
    # server they knew.
    stop
    root="$dir/root"
    port=$(sed -n 's/^ZX_SERVER_PORT=//p' "$dir/server.env")
    password=$(sed -n 's/^ZX_SERVER_PASSWORD=//p' "$dir/server.env")
    serve
    ;;
*)
    echo "usage: $0 start|stop <dir> [system root]" >&2
    exit 2
    ;;
esac
