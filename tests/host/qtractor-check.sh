#!/usr/bin/env bash
# The built LV2, VST 2 and CLAP in Qtractor (Debian's 0.9.31, which hosts LV2, VST 2 and CLAP
# but no VST3), on the X display it is given (a virtual one: run it with xvfb-run) with a window
# manager and JACK's dummy driver. Qtractor must open the ALSA sequencer to start its engine;
# where the kernel offers none, the library SEQ_STUB, preloaded, stands in for it.
#
# A session with the three plug-ins on a track, the depth set in each, is opened and saved by
# Qtractor (SIGUSR1), which stores each plug-in's state; opened again, untouched, it must not be
# marked modified (Qtractor's title then says "[modified]"), and saved again it must hold the
# same values. Qtractor's form for the LV2 shows its switches as the pedal has them. Then each
# edit of edit-table.sh on each format's pedal.
# The track is monitored, as when a guitar plays through it: Qtractor runs an LV2 plug-in only
# while it monitors or plays the track, and hears what the LV2 reports only from its run.
# Usage: qtractor-check.sh LV2_BUNDLE LV2_URI VST2_BINARY CLAP_MODULE SEQ_STUB FACTORY_PRESETS
#        SCREENSHOT_FOLDER
set -euo pipefail
lv2=$1 uri=$2 vst2=$3 clap=$4 seq_stub=$5 factory_presets=$6 shots=$7

mkdir -p "$shots"
source "$(dirname "$0")/desktop-session.sh"
source "$(dirname "$0")/pedal-clicks.sh"
source "$(dirname "$0")/edit-table.sh"
read -r _ _ pedal_width pedal_height < <(bounds_of editor)
start_desktop "$lv2"
mkdir -p "$HOME/session" "$HOME/Documents/Sorvan/Presets/WendrelQT2090"
cp -r "$factory_presets/." "$HOME/Documents/Sorvan/Presets/WendrelQT2090/"

session=$HOME/session/check.qtr
cat >"$session" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE qtractorSession>
<session version="Qtractor 0.9.31" name="check">
 <properties>
  <directory>$HOME/session</directory>
  <sample-rate>48000</sample-rate>
  <tempo>120</tempo>
  <ticks-per-beat>960</ticks-per-beat>
  <beats-per-bar>4</beats-per-bar>
  <beat-divisor>2</beat-divisor>
 </properties>
 <devices>
  <audio-engine>
   <audio-bus mode="duplex" name="Master">
    <monitor>0</monitor><channels>2</channels><auto-connect>0</auto-connect>
   </audio-bus>
  </audio-engine>
 </devices>
 <tracks>
  <track name="Guitar" type="audio">
   <properties><input-bus>Master</input-bus><output-bus>Master</output-bus></properties>
   <state><mute>0</mute><solo>0</solo><record>0</record><monitor>1</monitor><gain>1</gain><panning>0</panning></state>
   <clips/>
   <plugins>
    <plugin type="LV2">
     <filename>$uri</filename><index>0</index><activated>1</activated>
    </plugin>
    <plugin type="VST2">
     <filename>$vst2</filename><index>0</index><activated>1</activated>
     <params><param name="depth" index="4">0.66</param></params>
    </plugin>
    <plugin type="CLAP">
     <filename>$clap</filename><index>0</index><activated>1</activated>
    </plugin>
   </plugins>
  </track>
 </tracks>
</session>
XML

qtractor_pid=
# main_title: the title of Qtractor's main window, which names the session.
main_title() {
    local window
    for window in $(xdotool search --onlyvisible --class qtractor 2>/dev/null); do
        xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*Qtractor\)"$/\1/p'
    done | grep -m 1 "check" || true
}
# open_session NAME: Qtractor on the session, until its window shows the session's name.
open_session() {
    LD_PRELOAD=$seq_stub qtractor "$session" >"$HOME/qtractor-$1.log" 2>&1 &
    qtractor_pid=$!
    desktop_pids+=("$qtractor_pid")
    for _ in $(seq 1 120); do
        title=$(main_title)
        [ -n "$title" ] && break
        sleep 0.25
    done
    if [ -z "$title" ]; then
        import -window root "$shots/qtractor-$1-not-open.png"
        echo "Qtractor did not open the session ($1):" >&2
        cat "$HOME/qtractor-$1.log" >&2
        exit 1
    fi
    sleep 3 # the plug-ins run; anything they report arrives
    title=$(main_title)
    import -window root "$shots/qtractor-$1.png"
}
# save: SIGUSR1, then wait for the file to change.
save_session() {
    local before
    touch -d '2 seconds ago' "$session"
    before=$(stat -c %Y.%s "$session")
    kill -USR1 "$qtractor_pid"
    for _ in $(seq 1 40); do [ "$(stat -c %Y.%s "$session")" != "$before" ] && return 0; sleep 0.25; done
    echo "Qtractor did not save the session" >&2; exit 1
}
# quit: SIGTERM, just after a save: Qtractor quits at once (a modified session would make it ask).
quit() {
    kill -TERM "$qtractor_pid"
    for _ in $(seq 1 40); do kill -0 "$qtractor_pid" 2>/dev/null || return 0; sleep 0.25; done
    import -window root "$shots/qtractor-$1-quitting.png"
    echo "Qtractor asks before quitting: the session was modified ($1)" >&2
    exit 1
}
# editor_window: X, Y, WIDTH and HEIGHT of Qtractor's window that holds the pedal at its size
# (Qtractor's form for the plug-in carries the same name); X and Y where its inside starts on the
# screen (xdotool's position includes the window manager's title bar).
editor_window() {
    local window
    for window in $(xdotool search --onlyvisible --name "Wendrel QT2090" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        if [ "$WIDTH" = "$pedal_width" ] && [ "$HEIGHT" = "$pedal_height" ]; then
            X=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
            Y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
            return 0
        fi
    done
    return 1
}
# values_of TYPE: "name value" for each parameter of the plug-in of that type (VST2, CLAP) in
# the saved session (Qtractor writes the attributes in any order).
values_of() {
    sed -n "/<plugin type=\"$1\">/,/<\\/plugin>/p" "$session" | grep -o '<param [^>]*>[^<]*' |
        sed -E 's/.*name="([^"]*)".*>(.*)$/\1 \2/' | sort
}

# Qtractor's form for the LV2 (its list's context menu, "Properties..."), 480 x 407 inside, shows
# the switches as the pedal has them: onBypass ticked (the pedal is on), stereo not. The check
# boxes' centres are at 21, 356 and 253, 179 inside the form; a tick is dark, an empty box white.
lv2_form_shows_switches() {
    local window form= x y
    xdotool mousemove --sync 313 314 click 3
    sleep 1
    xdotool mousemove --sync 377 576 click 1 # "Properties..."
    for _ in $(seq 1 20); do
        for window in $(xdotool search --onlyvisible --name "^Wendrel QT2090 - Guitar" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$window")"
            [ "$WIDTH x $HEIGHT" = "480 x 407" ] && form=$window
        done
        [ -n "$form" ] && break
        sleep 0.25
    done
    [ -n "$form" ] || { import -window root "$shots/qtractor-lv2-no-form.png"; echo "Qtractor shows no form for the LV2" >&2; return 1; }
    sleep 1
    x=$(xwininfo -id "$form" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$form" | sed -n 's/.*Absolute upper-left Y: *//p')
    import -window root "$shots/qtractor-lv2-form.png"
    box() { import -window root -crop "1x1+$((x + $1))+$((y + $2))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }
    [ "$(box 21 356)" != "#FFFFFF" ] || { echo "Qtractor's form for the LV2 shows onBypass off while the pedal is on" >&2; return 1; }
    [ "$(box 253 179)" = "#FFFFFF" ] || { echo "Qtractor's form for the LV2 shows stereo on while the pedal has it off" >&2; return 1; }
}

open_session first
lv2_form_shows_switches
save_session
quit first
grep -q '<config key="chunk">' "$session" || { echo "Qtractor saved no state of the VST 2" >&2; exit 1; }
grep -q '<config key="state">' "$session" || { echo "Qtractor saved no state of the CLAP" >&2; exit 1; }
values_of VST2 | grep -qx 'depth 0.66' || { echo "the VST 2's depth is not 0.66 in the saved session" >&2; exit 1; }
values_of CLAP | grep -qx 'depth 0.2' || { echo "the CLAP's depth is not its default in the saved session" >&2; exit 1; }
saved=$(values_of VST2) saved_clap=$(values_of CLAP)
cp "$session" "$HOME/saved.qtr"

open_session again
[[ $title != *"[modified]"* ]] || { echo "Opening the saved session marked it modified: \"$title\"" >&2; exit 1; }
save_session
quit again
[ "$(values_of VST2)" = "$saved" ] || { echo "The VST 2's values changed by opening and saving:" >&2; diff <(echo "$saved") <(values_of VST2) >&2; exit 1; }
[ "$(values_of CLAP)" = "$saved_clap" ] || { echo "The CLAP's values changed by opening and saving:" >&2; diff <(echo "$saved_clap") <(values_of CLAP) >&2; exit 1; }

# Each edit of edit-table.sh on each format's pedal, which a double-click on the plug-in's item
# in Qtractor's list opens (the items are 16 pixels apart).
host_restore() { cp "$HOME/saved.qtr" "$session"; }
host_open() { open_session "$1"; }
host_modified() { [[ $(main_title) == *"[modified]"* ]]; }
host_save() { save_session; }
host_quit() { quit "$1"; }
declare -A item=([LV2]=0 [VST2]=1 [CLAP]=2)
host_pedal() {
    editor_window || xdotool mousemove --sync 313 $((314 + 16 * item[$1])) click --repeat 2 --delay 80 1
    for _ in $(seq 1 40); do editor_window && break; sleep 0.25; done
    editor_window || return 1
    sleep 2 # it paints
    left=$X top=$Y
}
edit_table Qtractor LV2 VST2 CLAP
echo "Qtractor: the session opened, saved and opened again unmodified (\"$title\"), the VST 2's and the CLAP's values kept"
