#!/bin/bash
# The loopback Firebird server of the test runs: the company's own server script
# (scripts/servidor) on a folder of the run's, whose databases the tests put there.
#   fbserver.sh start <dir> <system firebird root>   writes <dir>/server.env
#   fbserver.sh stop <dir>
#   fbserver.sh restart <dir>                         the same server stopped and started again
# A free port and a SYSDBA password made for the run (the folder's own credentials file);
# nothing of the system's installation is changed.
set -euo pipefail
cmd=$1
dir=$(realpath -m "$2")
servidor="$(cd "$(dirname "$0")/../.." && pwd)/scripts/servidor"

case "$cmd" in
stop)
    "$servidor" parar --dados "$dir" > /dev/null
    exit 0
    ;;
start)
    sys=$3
    "$servidor" parar --dados "$dir" > /dev/null
    rm -rf "$dir"
    mkdir -p "$dir"
    # The server loads the module the build put into the program's root (bin/ beside <dir>).
    udfdir=${ZX_UDF_DIR:-$(dirname "$dir")/bin/firebird/UDF}
    if ! ZX_DB_CREDENTIALS="$dir/database.conf" "$servidor" iniciar --dados "$dir" --sem-dados --porta 0 \
        --raiz-sistema "$sys" --udf "$udfdir" --ambiente "$dir/server.env" > "$dir/start.log" 2>&1; then
        echo "The Firebird test server did not start:" >&2
        cat "$dir/start.log" >&2
        exit 1
    fi
    ln -sfn servidor/servidor.log "$dir/server.log"
    printf 'sys=%q\nudfdir=%q\n' "$sys" "$udfdir" > "$dir/start.conf"
    echo "Firebird test server on 127.0.0.1:$(sed -n 's/^ZX_SERVER_PORT=//p' "$dir/server.env")"
    exit 0
    ;;
restart)
    # The same server again, on its folder, port and user: the clients reconnect as to the
    # server they knew.
    # shellcheck disable=SC1091
    source "$dir/start.conf"
    port=$(sed -n 's/^ZX_SERVER_PORT=//p' "$dir/server.env")
    # Gone in the middle of the day: an engine that has not ended five seconds after being told
    # to (it may wait there on its attachments, which go on working meanwhile) is killed, as a
    # crash would end it; its committed pages are in the files already.
    pid=$(cat "$dir/servidor/pid" 2> /dev/null || true)
    if [ -n "$pid" ] && kill "$pid" 2> /dev/null; then
        for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2> /dev/null || true
    fi
    "$servidor" parar --dados "$dir" > /dev/null
    if ! ZX_DB_CREDENTIALS="$dir/database.conf" "$servidor" iniciar --dados "$dir" --sem-dados --porta "$port" \
        --raiz-sistema "$sys" --udf "$udfdir" --ambiente "$dir/server.env" >> "$dir/start.log" 2>&1; then
        echo "The Firebird test server did not start again:" >&2
        cat "$dir/start.log" >&2
        exit 1
    fi
    echo "Firebird test server on 127.0.0.1:$port again"
    exit 0
    ;;
*)
    echo "usage: $0 start|stop <dir> [system root]" >&2
    exit 2
    ;;
esac
