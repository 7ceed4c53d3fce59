#!/usr/bin/env bash
# Ardour 7 (Debian's, its window on the X display it is given: run it with xvfb-run) on JACK's
# dummy driver, with a window manager: a session with the VST3, the LV2 and the VST 2 on a track
# (made with ardour7-lua), and for each of them each edit of edit-table.sh made on its pedal,
# which Ardour opens from the mixer strip's plug-in list. Ardour's title starts with "*" while
# the session is modified; Ctrl+S saves it, Ctrl+Q quits.
# Usage: ardour-edit-check.sh VST3_BUNDLE LV2_BUNDLE VST2_BINARY FACTORY_PRESETS SCREENSHOT_FOLDER
set -euo pipefail
vst3=$1 lv2=$2 vst2=$3 factory_presets=$4 shots=$5

mkdir -p "$shots"
source "$(dirname "$0")/desktop-session.sh"
source "$(dirname "$0")/pedal-clicks.sh"
source "$(dirname "$0")/edit-table.sh"
start_desktop "$lv2"
export LV2_PATH=$HOME/.lv2 XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME/.vst3" "$HOME/.vst" "$HOME/Documents/Sorvan/Presets/WendrelQT2090" "$HOME/.config/ardour7"
cp -r "$vst3" "$HOME/.vst3/"
cp "$vst2" "$HOME/.vst/WendrelQT2090.so"
cp -r "$factory_presets/." "$HOME/Documents/Sorvan/Presets/WendrelQT2090/"

# Ardour scans plug-ins in helper programs, and takes a scan as outdated when the module is
# newer than its cache, to the second.
find "$HOME/.vst3" "$HOME/.vst" -exec touch -d '1 minute ago' {} +
(
    export LD_LIBRARY_PATH=/usr/lib/ardour7
    /usr/lib/ardour7/ardour-vst3-scanner -q "$HOME/.vst3/$(basename "$vst3")" >/dev/null
    /usr/lib/ardour7/ardour-vst-scanner -q "$HOME/.vst/WendrelQT2090.so" >/dev/null
)

# Been here before (no first-run wizard), and the engine on the running JACK server at once.
touch "$HOME/.config/ardour7/.a7"
cat >"$HOME/.config/ardour7/config" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="plugin-path-lxvst" value="$HOME/.vst"/>
    <Option name="plugin-path-vst3" value="$HOME/.vst3"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="JACK" driver="" device="" input-device="" output-device="" sample-rate="48000" buffer-size="256" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="" lru="1"><MIDIDevices/></State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
XML

saved=$HOME/saved session=$HOME/session
cat >"$HOME/create.lua" <<LUA
AudioEngine:set_backend ("JACK", "", "")
assert (create_session ("$saved", "check", 48000), "no session")
local track = Session:new_audio_track (1, 2, nil, 1, "Guitar", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
for position, plugin in ipairs ({ { "Wendrel QT2090", ARDOUR.PluginType.VST3 },
                                  { "https://www.sorvan.com/plugins/WendrelQT2090", ARDOUR.PluginType.LV2 },
                                  { "Wendrel QT2090", ARDOUR.PluginType.LXVST } }) do
  local p = ARDOUR.LuaAPI.new_plugin (Session, plugin[1], plugin[2], "")
  assert (not p:isnil (), "Ardour does not know " .. plugin[1])
  track:add_processor_by_index (p, position - 1, nil, true)
end
Session:save_state ("", false, false, false, false, false)
close_session ()
LUA
timeout 60 ardour7-lua "$HOME/create.lua" >"$HOME/create.log" 2>&1 || { cat "$HOME/create.log" >&2; exit 1; }

ardour_pid=
main_window() { managed_windows | grep -m 1 ' \*\?check - Ardour$' | cut -d ' ' -f 1 || true; }
main_title() { managed_windows | grep -m 1 ' \*\?check - Ardour$' | cut -d ' ' -f 2- || true; }
host_restore() { rm -rf "$session"; cp -a "$saved" "$session"; }
host_open() {
    ardour -n -a "$session/check.ardour" >"$HOME/ardour-$1.log" 2>&1 &
    ardour_pid=$!
    desktop_pids+=("$ardour_pid")
    # A start on a loaded machine may take over a minute (one here did not show within one).
    for _ in $(seq 1 240); do
        [ -n "$(main_title)" ] && break
        kill -0 "$ardour_pid" 2>/dev/null || break
        sleep 0.5
    done
    if [ -z "$(main_title)" ]; then
        import -window root "$shots/$1-not-open.png"
        if kill -0 "$ardour_pid" 2>/dev/null; then
            echo "Ardour did not open the session within two minutes ($1); the windows:" >&2
            managed_windows >&2
        else
            wait "$ardour_pid" && status=0 || status=$?
            echo "Ardour ended (status $status) before it showed the session ($1)" >&2
        fi
        cat "$HOME/ardour-$1.log" >&2
        exit 1
    fi
    # Its engine on the JACK server (its ports there): without it no plug-in runs or shows.
    for _ in $(seq 1 120); do jack_lsp 2>/dev/null | grep -qi '^ardour:' && break; sleep 0.25; done
    jack_lsp 2>/dev/null | grep -qi '^ardour:' || { import -window root "$shots/$1-no-engine.png"; echo "Ardour's audio engine did not start on JACK ($1)" >&2; cat "$HOME/ardour-$1.log" >&2; exit 1; }
    sleep 3 # the plug-ins run; anything they report arrives
    # The mixer, whose strip lists the plug-ins (the first row's red at 300, 235), Alt+M shows.
    for _ in 1 2 3; do
        [ "$(import -window root -crop 1x1+300+235 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" = "#663030" ] && break
        ardour_key alt+m
        sleep 2
    done
    import -window root "$shots/$1.png"
}
host_modified() { [[ $(main_title) == \** ]]; }
# The pedal's window ("Guitar: Wendrel QT2090 (by Sorvan) [VST3]"), opened by a double-click on
# the plug-in's row in the strip (the rows are 21 pixels apart) unless Ardour shows it already;
# the pedal is the 454 pixels high window inside.
declare -A row=([VST3]=0 [LV2]=1 [VST2]=2) tag=([VST3]=VST3 [LV2]=LV2 [VST2]=VST)
pedal_window() {
    local window
    for window in $(xdotool search --onlyvisible --name "^Guitar: Wendrel QT2090" 2>/dev/null); do
        [[ $(xdotool getwindowname "$window") == *"[${tag[$1]}]" ]] && echo "$window" && return 0
    done
    return 1
}
host_pedal() {
    local window geometry
    if ! window=$(pedal_window "$1"); then
        xdotool mousemove --sync 332 $((235 + 21 * row[$1])) click --repeat 2 --delay 80 1
        for _ in $(seq 1 40); do window=$(pedal_window "$1") && break; sleep 0.25; done
        [ -n "$window" ] || return 1
        sleep 2 # it paints
    fi
    geometry=$(xwininfo -tree -id "$window" | grep -E ' [0-9]+x454\+' | tail -n 1)
    [ -n "$geometry" ] || return 1
    read -r left top < <(sed -E 's/.*\+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2/' <<<"$geometry")
}
ardour_key() {
    xdotool windowactivate --sync "$(main_window)"
    xdotool key "$1"
}
host_save() {
    local before
    touch -d '2 seconds ago' "$session/check.ardour"
    before=$(stat -c %Y "$session/check.ardour")
    ardour_key ctrl+s
    for _ in $(seq 1 40); do
        [ "$(stat -c %Y "$session/check.ardour")" != "$before" ] && ! host_modified && return 0
        sleep 0.25
    done
    echo "Ardour did not save the session" >&2
    exit 1
}
host_quit() {
    ardour_key ctrl+q
    for _ in $(seq 1 60); do kill -0 "$ardour_pid" 2>/dev/null || return 0; sleep 0.25; done
    import -window root "$shots/$1-quitting.png"
    echo "Ardour asks before quitting, or does not quit ($1)" >&2
    exit 1
}
edit_table "Ardour 7" VST3 LV2 VST2
