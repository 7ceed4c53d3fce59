#!/usr/bin/env bash
# Drives the Standalone on a virtual X display with synthesised mouse and keys: FILE,
# "Save Preset As...", a name typed into the browser, SAVE; then the preset file must be on
# disk with the live settings, and the display must have changed to its name. Screenshots of
# the open browser and of the result are kept.
# Usage: standalone-save-check.sh STANDALONE PREPARE_DISPLAY SCREENSHOT_FOLDER
set -euo pipefail
app=$1 prepare_display=$2 shots=$3

source "$(dirname "$0")/standalone-session.sh"
source "$(dirname "$0")/pedal-clicks.sh"
start_standalone "$app" "$prepare_display"
mkdir -p "$shots"

# The editor sits at the bottom of the window, inside a border as wide on every side.
border=$(((WIDTH - 325) / 2))
left=$((X + border))
top=$((Y + HEIGHT - 454 - border))
display_crop "$shots/standalone-display-before.png"

preset="$HOME/Documents/Sorvan/Presets/WendrelQT2090/Lead.wqtp"

open_save_browser
save_as Lead "$preset" "$shots/standalone-save"
display_crop "$shots/standalone-display-after.png"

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
