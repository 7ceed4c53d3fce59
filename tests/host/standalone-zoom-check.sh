#!/usr/bin/env bash
# Zooms the Standalone to 200 % as a user does, on a virtual X display: a right-click on the
# pedal's face, then the menu's last item (by keyboard). The window must grow by exactly the
# pedal's growth (325 x 454 to 650 x 908), and the next start must open at 200 %, which the user
# chose. Screenshots at 100 % and 200 % are kept.
# Usage: standalone-zoom-check.sh STANDALONE PREPARE_DISPLAY SCREENSHOT_FOLDER
set -euo pipefail
app=$1 prepare_display=$2 shots=$3

source "$(dirname "$0")/standalone-session.sh"
source "$(dirname "$0")/pedal-clicks.sh"
read -r _ _ pedal_width pedal_height < <(bounds_of editor)
read -r sync_x sync_y sync_w sync_h < <(bounds_of syncButton_)
start_standalone "$app" "$prepare_display"
mkdir -p "$shots"
# To the screen's top left, so that the zoomed window stays on the screen.
xdotool windowmove --sync "$window" 0 0 || xdotool windowmove "$window" 0 0
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$shots/standalone-zoom-100.png"
width_at_100=$WIDTH height_at_100=$HEIGHT

# The editor sits at the bottom of the window, inside a border as wide on every side; the
# face under the SYNC button is bare.
border=$(((WIDTH - pedal_width) / 2))
left=$((X + border)) top=$((Y + HEIGHT - pedal_height - border))
at $((sync_x + sync_w / 2)) $((sync_y + sync_h + 16))

# geometry_is W H: polls the window's size for up to five seconds.
geometry_is() {
    for _ in $(seq 1 20); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        ((WIDTH == $1 && HEIGHT == $2)) && return 0
        sleep 0.25
    done
    return 1
}

zoomed_width=$((width_at_100 + pedal_width)) zoomed_height=$((height_at_100 + pedal_height))
for attempt in 1 2 3; do
    xdotool click 3
    sleep 1
    xdotool key Down Down Down Down Return # 100 %, 125 %, 150 %, 200 %
    geometry_is $zoomed_width $zoomed_height && break
    xdotool key Escape
done
sleep 3
import -window root "$shots/standalone-zoom-200.png"
echo "Window ${width_at_100} x ${height_at_100} at 100 %, ${WIDTH} x ${HEIGHT} at 200 %; screenshots in $shots"
if ((WIDTH != zoomed_width || HEIGHT != zoomed_height)); then
    echo "At 200 % the window should be ${zoomed_width} x ${zoomed_height}: the pedal $((2 * pedal_width)) x $((2 * pedal_height)) in it." >&2
    exit 1
fi

settings="$HOME/.config/Sorvan/WendrelQT2090/Editor.settings"
grep -q 'zoom="200"' "$settings"

# The next start opens at the zoom the user chose.
kill "$standalone_pid"
wait "$standalone_pid" 2>/dev/null || true
"$app" >/dev/null 2>&1 &
standalone_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Wendrel QT2090$" | head -n 1)
geometry_is $zoomed_width $zoomed_height || {
    echo "A new start opened at ${WIDTH} x ${HEIGHT}, not at the chosen 200 %." >&2
    exit 1
}
kill -0 "$standalone_pid"
