#!/usr/bin/env bash
# The built LV2 in jalv.gtk3, which embeds the editor in its own window through suil as Ardour
# does, on the X display it is given (a virtual one: run it with xvfb-run) with a window manager
# and JACK's dummy driver for audio. A user names a preset by typing: FILE, "Save Preset As...",
# a click into the name field, the name typed, SAVE; then NEW FOLDER, a folder name typed,
# Return. The preset and the folder must be in the preset folder of a private HOME, and the
# keyboard back with jalv's window after each (its shortcuts work again). Screenshots of each
# step are kept.
# Usage: jalv-typing-check.sh LV2_BUNDLE LV2_URI SCREENSHOT_FOLDER
set -euo pipefail
bundle=$1 uri=$2 shots=$3

HOME=$(mktemp -d)
export HOME XDG_CONFIG_HOME=$HOME/.config JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER=wendrel-$$
mkdir -p "$HOME/.lv2" "$shots"
ln -s "$bundle" "$HOME/.lv2/"
export LV2_PATH=$HOME/.lv2

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$HOME"
}
trap cleanup EXIT

openbox >/dev/null 2>&1 &
pids+=($!)
jackd --no-realtime -d dummy -r 48000 -p 256 >"$HOME/jackd.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 40); do jack_lsp >/dev/null 2>&1 && break; sleep 0.25; done

jalv.gtk3 "$uri" >"$HOME/jalv.log" 2>&1 &
pids+=($!)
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
import -window root "$shots/jalv-1-opened.png"

source "$(dirname "$0")/pedal-clicks.sh"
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
