# Sourced by the scripts that run the Standalone on a virtual X display. start_standalone APP
# PREPARE_DISPLAY starts it with a private HOME (no user's settings or presets), stops it on
# exit, waits for its window and sets window, X, Y, WIDTH and HEIGHT.
start_standalone() {
    local app=$1 prepare_display=$2
    HOME=$(mktemp -d)
    export HOME
    "$prepare_display"
    "$app" >/dev/null 2>&1 &
    standalone_pid=$!
    trap 'kill $standalone_pid 2>/dev/null || true; wait $standalone_pid 2>/dev/null || true; rm -rf "$HOME"' EXIT

    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Wendrel QT2090$" | head -n 1)
    sleep 2 # let it paint
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
