#!/usr/bin/env bash
# The Standalone keeps a user's edits itself: started on a virtual X display with a window
# manager, the depth knob dragged and a preset chosen from the display's menu on its pedal
# (pedal-clicks.sh), closed as a user closes it (Alt+F4), and started again, it must show the
# pedal exactly as it was. Screenshots of each step are kept.
# Usage: standalone-edit-check.sh STANDALONE PREPARE_DISPLAY FACTORY_PRESETS SCREENSHOT_FOLDER
set -euo pipefail
app=$1 prepare_display=$2 factory_presets=$3 shots=$4

source "$(dirname "$0")/desktop-session.sh"
source "$(dirname "$0")/pedal-clicks.sh"
start_desktop # a private HOME and a window manager
mkdir -p "$shots" "$HOME/Documents/Sorvan/Presets/WendrelQT2090"
cp -r "$factory_presets/." "$HOME/Documents/Sorvan/Presets/WendrelQT2090/"
"$prepare_display"

standalone_pid=
# start: the Standalone, until its window shows; left and top are then the pedal's.
start() {
    "$app" >"$HOME/standalone.log" 2>&1 &
    standalone_pid=$!
    desktop_pids+=("$standalone_pid")
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Wendrel QT2090$" | head -n 1)
    sleep 2 # it paints
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The editor sits at the bottom of the window, inside a border as wide on every side.
    local border=$(((WIDTH - 325) / 2))
    left=$((X + border)) top=$((Y + HEIGHT - 454 - border))
    xdotool mousemove --sync 1 1
}

start
pedal_shot "$shots/standalone-edit-before.png"
drag_depth
choose_fast_shimmer
xdotool mousemove --sync 1 1
pedal_shot "$shots/standalone-edit-edited.png"
if [ "$(pixels_apart "$shots/standalone-edit-before.png" "$shots/standalone-edit-edited.png")" -lt 50 ]; then
    echo "The edits did not change the Standalone's pedal." >&2
    exit 1
fi

xdotool windowactivate --sync "$window" key alt+F4
for _ in $(seq 1 40); do kill -0 "$standalone_pid" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$standalone_pid" 2>/dev/null; then
    import -window root "$shots/standalone-edit-closing.png"
    echo "The Standalone did not quit when its window was closed." >&2
    exit 1
fi

start
pedal_shot "$shots/standalone-edit-restarted.png"
if [ "$(pixels_apart "$shots/standalone-edit-edited.png" "$shots/standalone-edit-restarted.png")" -gt 0 ]; then
    echo "Started again, the Standalone does not show the edits (see $shots/standalone-edit-*.png)." >&2
    exit 1
fi
echo "The Standalone, closed after a knob drag and a preset chosen on its pedal, started again as edited"
