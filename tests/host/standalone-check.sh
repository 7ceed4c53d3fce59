#!/usr/bin/env bash
# Starts the Standalone on the X display it is given (a virtual one: run it with xvfb-run),
# waits for its window, checks that the pedal's 325 x 454 face fits in it, and keeps a
# screenshot. Usage: standalone-check.sh STANDALONE PREPARE_DISPLAY SCREENSHOT.png
set -euo pipefail
app=$1 prepare_display=$2 screenshot=$3

source "$(dirname "$0")/standalone-session.sh"
start_standalone "$app" "$prepare_display"
mkdir -p "$(dirname "$screenshot")"
import -window root "$screenshot"

echo "Standalone window $window: ${WIDTH} x ${HEIGHT} at ${X}, ${Y}; screenshot $screenshot"
if ((WIDTH < 325 || HEIGHT < 454)); then
    echo "The window is smaller than the pedal's face (325 x 454)." >&2
    exit 1
fi
kill -0 "$standalone_pid" # still running
