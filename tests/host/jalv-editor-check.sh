#!/usr/bin/env bash
# The built LV2 in jalv.gtk3, which embeds the editor in its own window through suil as Ardour
# does, on the X display it is given (a virtual one: run it with xvfb-run) with a window manager
# and JACK's dummy driver for audio.
#
# The host learns the values: all eleven when it opens (jalv asks with patch:Get), the switches
# as booleans, and each change made on the pedal (a drag of the depth knob, a click on a type's
# word) as a patch:Set on the plug-in's notify output (jalv's dump of what goes from the plug-in
# to its UI), with state:StateChanged, which opening the plug-in does not send.
#
# A user names a preset by typing: FILE, "Save Preset As...",
# a click into the name field, the name typed, SAVE; then NEW FOLDER, a folder name typed,
# Return. The preset and the folder must be in the preset folder of a private HOME, and the
# keyboard back with jalv's window after each (its shortcuts work again). Screenshots of each
# step are kept.
# Usage: jalv-editor-check.sh LV2_BUNDLE LV2_URI SCREENSHOT_FOLDER
set -euo pipefail
bundle=$1 uri=$2 shots=$3

mkdir -p "$shots"
source "$(dirname "$0")/desktop-session.sh"
start_desktop "$bundle"

stdbuf -oL jalv.gtk3 --dump "$uri" >"$HOME/jalv.log" 2>&1 &
desktop_pids+=($!)
host_window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Wendrel QT2090$" | head -n 1) || {
    echo "jalv.gtk3 showed no window:" >&2
    cat "$HOME/jalv.log" "$HOME/jackd.log" >&2
    exit 1
}

# The pedal: the 325 x 454 window embedded in jalv's, wherever the window manager put that.
for _ in $(seq 1 40); do
    geometry=$(xwininfo -tree -id "$host_window" | grep -m 1 -E ' 325x454\+' || true)
    [ -n "$geometry" ] && break
    sleep 0.25
done
[ -n "$geometry" ] || { echo "No embedded editor in jalv's window." >&2; exit 1; }
read -r left top < <(sed -E 's/.*\+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2/' <<<"$geometry")
sleep 2 # let it paint
import -window root "$shots/jalv-0-opened.png"

source "$(dirname "$0")/pedal-clicks.sh"

# told NAME: the values the plug-in has told for the parameter, one a line, oldest first (the
# switches as the booleans they are declared as).
told() {
    grep -A1 -F "patch:property <$uri:$1>" "$HOME/jalv.log" | sed -n -E 's/.*patch:value "([^"]*)".*/\1/p; s/.*patch:value (true|false) .*/\1/p'
}
# state_changes: how often the plug-in has told jalv that its state changed (a host such as
# Ardour then takes its session as modified).
state_changes() { grep -c 'StateChanged' "$HOME/jalv.log" || true; }
told_all() {
    local name
    for name in onBypass flangerType rate rateSync depth delay feedback mix level stereo sync; do
        [ -n "$(told "$name")" ] || return 1
    done
}
wait_for told_all || { echo "jalv was not told every parameter's value when the plug-in opened:" >&2; cat "$HOME/jalv.log" >&2; exit 1; }

[ "$(told stereo | tail -n 1)" = false ] || { echo "jalv was not told the stereo switch as the boolean false." >&2; exit 1; }
[ "$(state_changes)" -eq 0 ] || { echo "Opening the plug-in told jalv that its state changed." >&2; exit 1; }

depth_before=$(told depth | tail -n 1)
drag_depth
depth_raised() { awk -v before="$depth_before" 'END { exit !($1 > before + 0.05) }' < <(told depth); }
wait_for depth_raised || { echo "A drag of the depth knob was not told to the host (depth stayed $depth_before)." >&2; exit 1; }
state_changed() { [ "$(state_changes)" -gt 0 ]; }
wait_for state_changed || { echo "A drag of the depth knob did not tell the host that the plug-in's state changed." >&2; exit 1; }

click_on type2ShortcutButton_
type_two() { [ "$(told flangerType | tail -n 1)" = "0.5" ]; }
wait_for type_two || { echo "A click on \"Type 2\" was not told to the host." >&2; exit 1; }
import -window root "$shots/jalv-1-values-told.png"
echo "jalv.gtk3: told all values on opening; depth $depth_before -> $(told depth | tail -n 1) by a drag, Type 2 by a click"
folder="$HOME/Documents/Sorvan/Presets/WendrelQT2090"

keyboard_with_host() {
    for _ in $(seq 1 20); do
        [ "$(xdotool getwindowfocus -f)" = "$host_window" ] && return 0
        sleep 0.25
    done
    echo "After $1, the keyboard stayed with the plug-in's window ($(xdotool getwindowfocus -f), jalv's is $host_window)." >&2
    return 1
}

open_save_browser
import -window root "$shots/jalv-2-save-browser.png"
save_as Lead "$folder/Lead.wqtp" "$shots/jalv-3-save"
keyboard_with_host "saving"

open_save_browser
click_on "New Folder"                  # its panel opens with its name field focused
sleep 1
xdotool type --delay 50 "Leads"
import -window root "$shots/jalv-4-new-folder-typed.png"
xdotool key Return
for _ in $(seq 1 20); do [ -d "$folder/Leads" ] && break; sleep 0.25; done
import -window root "$shots/jalv-5-new-folder-made.png"
[ -d "$folder/Leads" ] || { echo "No folder was made at $folder/Leads" >&2; exit 1; }
keyboard_with_host "making a folder"
click_on CANCEL                        # the browser

echo "jalv.gtk3: typed a preset name and a folder name; saved $folder/Lead.wqtp, made $folder/Leads"
