# Sourced by the scripts that run Windows programs under Wine: one way to
# start a virtual X display.
#
#   display_start [--detached]
#       Starts Xvfb on a free display number and exports DISPLAY; XVFB_PID
#       holds the server's process id. --detached puts the server in a
#       session of its own, so it outlives the caller (wine-run keeps one per
#       build folder). Fails, with nothing left running, when Xvfb exits or
#       names no display within $CTLKIT_DISPLAY_TIMEOUT seconds (default 30).
#   display_stop
#       Ends the server that display_start started, if any.

display_start() {
    local detached=${1:-} limit=${CTLKIT_DISPLAY_TIMEOUT:-30} fifo fd number=
    command -v Xvfb >/dev/null || { echo "display: Xvfb is not installed (scripts/setup installs it)" >&2; return 1; }
    fifo=$(mktemp -u) && mkfifo -m 600 "$fifo" || return 1
    # Opened read-write, the fifo never blocks us on open, and a server that
    # dies without writing cannot leave us waiting: the reads below time out.
    exec {fd}<>"$fifo"
    rm -f "$fifo"
    local launch=()
    [ "$detached" != --detached ] || launch=(setsid)
    "${launch[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>&"$fd" {fd}>&- >/dev/null 2>&1 &
    XVFB_PID=$!
    local waited=0
    while [ -z "$number" ] && [ $waited -lt "$limit" ]; do
        read -r -t 1 -u "$fd" number || number=
        kill -0 "$XVFB_PID" 2>/dev/null || break
        waited=$((waited + 1))
    done
    exec {fd}>&-
    if [ -z "$number" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null || true
        echo "display: Xvfb did not start within ${limit}s" >&2
        XVFB_PID=
        return 1
    fi
    export DISPLAY=":$number"
}

display_stop() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}
