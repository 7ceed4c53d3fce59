#!/usr/bin/env bash
# Drives the Standalone on a virtual X display with synthesised mouse and keys: FILE,
# "Save Preset As...", a name typed into the browser, SAVE; then the preset file must be on
# disk with the live settings, and the display must have changed to its name. Screenshots of
# the open browser and of the result are kept.
# Usage: standalone-save-check.sh STANDALONE PREPARE_DISPLAY SCREENSHOT_FOLDER
set -euo pipefail
app=$1 prepare_display=$2 shots=$3

source "$(dirname "$0")/standalone-session.sh"
start_standalone "$app" "$prepare_display"
mkdir -p "$shots"

# The editor sits at the bottom of the window, inside a border as wide on every side.
border=$(((WIDTH - 325) / 2))
left=$((X + border))
top=$((Y + HEIGHT - 454 - border))
at() { xdotool mousemove --sync $((left + $1)) $((top + $2)); }
click_at() { at "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.7; }
display_crop() { import -window root -crop "192x26+$((left + 67))+$((top + 3))" "$1"; }

display_crop "$shots/standalone-display-before.png"

preset="$HOME/Documents/Sorvan/Presets/WendrelQT2090/Lead.wqtp"

# The colour of one pixel of the editor, as #RRGGBB.
pixel() { import -window root -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
# Whether the pedal's violet face is covered at a point (blue well above green is the face).
covered() {
    local p
    p=$(pixel "$1" "$2")
    [ -n "$p" ] && (( 16#${p:5:2} - 16#${p:3:2} < 30 ))
}
menu_open() { covered 80 63; }       # "Save Preset As..." lies there while the FILE menu is open
browser_open() { covered 160 300; }  # the browser's file list covers the face there
# wait_for CHECK: polls for up to five seconds.
wait_for() {
    for _ in $(seq 1 20); do
        "$1" && return 0
        sleep 0.25
    done
    return 1
}

# Each step waits for its outcome, so that a loaded machine only makes it slower.
for attempt in 1 2 3 4 5; do
    browser_open && break
    menu_open || { click_at 35 16; wait_for menu_open || continue; }   # FILE
    click_at 80 63                                                     # "Save Preset As..."
    wait_for browser_open || true
done
browser_open || { echo "The save browser did not open." >&2; exit 1; }

click_at 200 322                   # the browser's file name field
xdotool type --delay 50 "Lead"
import -window root "$shots/standalone-save-browser.png"

for attempt in $(seq 1 20); do
    [ -f "$preset" ] && break
    browser_open || break          # saved and closed, or gone: no further clicks on the pedal
    sleep 0.5                      # SAVE follows the name within a timer tick
    click_at 245 361               # SAVE
done
sleep 1

import -window root "$shots/standalone-after-save.png"
display_crop "$shots/standalone-display-after.png"

if [ ! -f "$preset" ]; then
    echo "No preset was written at $preset" >&2
    exit 1
fi

# The live settings are the defaults: depth 0.2, flanger type 0, stereo off.
grep -q '<Value property="depth" type="number">0.20000</Value>' "$preset"
grep -q '<Value property="flangerType" type="number">0</Value>' "$preset"
grep -q '<Value property="stereo" type="boolean">false</Value>' "$preset"

changed=$(compare -metric AE "$shots/standalone-display-before.png" "$shots/standalone-display-after.png" null: 2>&1 || true)
echo "Saved $preset; the display changed in $changed pixels"
if [ "${changed%%.*}" -lt 20 ]; then
    echo "The display did not change to the saved preset's name." >&2
    exit 1
fi
