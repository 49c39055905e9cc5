# What both test desktops' inner parts share: their daemons started in the background, the wait
# for a daemon's name on the session bus, and the end of them all. Sourced once log, L, PIDS and
# TIMEOUT are set; CMD_PID names the command's process group once it runs.

# A desktop that can deadlock in its own start-up says so here (and notes it for its exit status).
desktop_stuck() { return 1; }

start() {  # start LOGNAME CMD...: background daemon, logs to $L/LOGNAME.log
    local name=$1; shift
    "$@" >"$L/$name.log" 2>&1 3>&- 4>&- &
    PIDS+=($!)
}

# wait_name NAME PID: until NAME is on the session bus; give up if PID dies or the desktop is stuck
wait_name() {
    local end=$((SECONDS + TIMEOUT))
    while [ $SECONDS -lt $end ]; do
        gdbus wait --session --timeout 1 "$1" 2>/dev/null && return 0
        desktop_stuck && return 1
        if ! kill -0 "$2" 2>/dev/null; then
            wait "$2"
            log "$1: its process ended with status $?"
            return 1
        fi
    done
    log "$1: not on the bus after ${TIMEOUT} s"
    return 1
}

cleanup() {  # CMD's whole process group first, then the daemons
    local p
    [ -n "${CMD_PID:-}" ] && kill -TERM -- "-$CMD_PID" 2>/dev/null
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${PIDS[@]}"; do
        for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$p" 2>/dev/null
    done
    [ -n "${CMD_PID:-}" ] && kill -KILL -- "-$CMD_PID" 2>/dev/null
    wait 2>/dev/null
}
