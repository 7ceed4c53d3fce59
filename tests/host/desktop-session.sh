# Sourced by the checks that run a real host on the X display they are given (a virtual one:
# run them with xvfb-run). start_desktop [LV2_BUNDLE] makes a private HOME (with the bundle in its
# ~/.lv2), starts a window manager and JACK's dummy driver, and on exit stops every process whose
# pid is in desktop_pids, then removes the HOME (KEEP_WORK=1 keeps it).
desktop_pids=()

# managed_windows: "ID TITLE" for each window the window manager manages, from its list of them
# (_NET_CLIENT_LIST): no walk through every window of the display, which another program's
# window closing under the walk can break off.
managed_windows() {
    local window
    for window in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
        echo "$window $(xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')"
    done
}

# Processes are asked to stop, and killed only if they do not: a killed JACK server leaves its
# shared memory behind for the next one.
stop_desktop() {
    local pid alive
    for pid in "${desktop_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for _ in $(seq 1 20); do
        alive=0
        for pid in "${desktop_pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" = 0 ] && break
        sleep 0.25
    done
    for pid in "${desktop_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$HOME"
}

start_desktop() {
    HOME=$(mktemp -d)
    export HOME XDG_CONFIG_HOME=$HOME/.config JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER=wendrel-$$
    mkdir -p "$HOME/.lv2"
    [ -z "${1:-}" ] || ln -s "$1" "$HOME/.lv2/"
    export LV2_PATH=$HOME/.lv2
    trap stop_desktop EXIT

    openbox >/dev/null 2>&1 &
    desktop_pids+=($!)
    jackd --no-realtime -d dummy -r 48000 -p 256 >"$HOME/jackd.log" 2>&1 &
    desktop_pids+=($!)
    # A loaded machine may take a while; a host started without the server has no audio engine
    # (Ardour then runs no plug-in and opens no pedal), so no server is a failure of its own.
    for _ in $(seq 1 120); do jack_lsp >/dev/null 2>&1 && return 0; sleep 0.25; done
    echo "JACK's dummy server did not start within 30 s:" >&2
    cat "$HOME/jackd.log" >&2
    exit 1
}
