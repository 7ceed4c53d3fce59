#!/usr/bin/env bash
# Exports an Ardour 7 project twice (headless, with ardour7-lua) with the built
# LV2 on a track, its factory preset "Synced / Bar Sweep" chosen from Ardour's preset list, over a
# chord with clicks that is a function of the song position. Between the exports the project is
# closed and reopened and runs for a while with the transport standing, the plug-in running.
# A synced sweep that follows the song position makes the two exports agree once it has caught
# up with the song (it glides there from where it stood); one that runs free from wherever it was
# does not. Prints the largest difference of the two in the first two half seconds, then in each
# second, in dBFS ("-inf": the same bits).
# Usage: tests/host/ardour-sync-export.sh [LV2_BUNDLE]   (default: the build-tests tree's)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
bundle=$(cd "${1:-$(artefacts "$here/../../build-tests")/LV2/WendrelQT2090.lv2}" && pwd)

install_packages ardour sox

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/.config LV2_PATH=$work/lv2:/usr/lib/lv2
mkdir -p "$work/lv2" "$XDG_CONFIG_HOME/ardour7/scripts"
ln -s "$bundle" "$work/lv2/"
cp "$here/song-tone.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"

session=$work/session
cat > "$work/create.lua" <<LUA
AudioEngine:set_backend ("None (Dummy)", "", "")
local s = create_session ("$session", "sync", 48000)
assert (s, "no session")
local tracks = Session:new_audio_track (1, 2, nil, 1, "Chord", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local track = tracks:front ()
local tone = ARDOUR.LuaAPI.new_luaproc (Session, "Song-position tone")
assert (not tone:isnil (), "no tone generator")
track:add_processor_by_index (tone, 0, nil, true)
local flanger = ARDOUR.LuaAPI.new_plugin (Session, "https://www.sorvan.com/plugins/WendrelQT2090", ARDOUR.PluginType.LV2, "")
assert (not flanger:isnil (), "no flanger")
track:add_processor_by_index (flanger, 1, nil, true)
local plugin = flanger:to_insert ():plugin (0)
local preset = plugin:preset_by_label ("Synced / Bar Sweep")
assert (preset and preset.valid, "no preset Synced / Bar Sweep in Ardour's list")
assert (plugin:load_preset (preset), "the preset did not load")
print ("preset loaded:", plugin:last_preset ().label)
Session:locations ():add_range (Temporal.timepos_t (0), Temporal.timepos_t (48000 * 8)) -- the session range below
Session:save_state ("", false, false, false, false, false)
close_session ()
LUA

# An export as a user makes one: the project opened, left standing with the plug-in running
# for a while, then exported (32-bit float, no dither), then closed.
mkdir -p "$XDG_CONFIG_HOME/ardour7/export"
cat > "$XDG_CONFIG_HOME/ardour7/export/float.format" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<ExportFormatSpecification name="Float WAV" id="3e0f6c2a-5b1d-4f7e-9a41-20b0c2a7d090">
  <Encoding id="F_WAV" type="T_Sndfile" extension="wav" name="WAV" has-sample-format="true" channel-limit="256"/>
  <SampleRate rate="SR_Session"/>
  <SRCQuality quality="SRC_SincBest"/>
  <EncodingOptions>
    <Option name="sample-format" value="SF_Float"/>
    <Option name="dithering" value="D_None"/>
  </EncodingOptions>
</ExportFormatSpecification>
XML
cat > "$XDG_CONFIG_HOME/ardour7/export/float.preset" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="7c1b9e44-2d0a-4c59-8f3e-51a6d2b0e090" name="Float WAV">
  <ExportFormat id="3e0f6c2a-5b1d-4f7e-9a41-20b0c2a7d090"/>
  <ExportFilename>
    <Folder relative="1" path="export"/>
    <Field name="label" enabled="1"/>
  </ExportFilename>
</ExportPreset>
XML

export_after() { # NAME MICROSECONDS
    cat > "$work/export.lua" <<LUA
AudioEngine:set_backend ("None (Dummy)", "", "")
local s = load_session ("$session", "sync")
assert (s, "no session")
ARDOUR.LuaAPI.usleep ($2) -- the transport stands; the plug-in runs
local e = Session:simple_export ()
e:set_name ("$1")
e:set_folder ("$work/$1")
assert (e:set_preset ("7c1b9e44-2d0a-4c59-8f3e-51a6d2b0e090"), "no export preset")
assert (e:run_export (), "the export failed")
close_session ()
LUA
    for attempt in 1 2 3; do # ardour7-lua now and then aborts on the way out
        rm -rf "$work/$1"
        mkdir -p "$work/$1"
        ardour7-lua "$work/export.lua" >"$work/export.log" 2>&1 || true
        wav=$(find "$work/$1" -name "*.wav" | head -n 1)
        [ -n "$wav" ] && break
    done
    [ -n "$wav" ] || { echo "Ardour exported nothing for $1:" >&2; cat "$work/export.log" >&2; exit 1; }
    mv "$wav" "$work/$1.wav"
}

ardour7-lua "$work/create.lua" 2>&1 | grep -v "^\[" || true
# Lua makes range markers only: the first 8 seconds become the session's range, which is exported.
sed -i 's/name="range1" \(start="a0" end="[^"]*"\) flags="IsRangeMarker"/name="session" \1 flags="IsSessionRange"/' "$session/sync.ardour"
grep -q 'flags="IsSessionRange"' "$session/sync.ardour"
export_after first 1300000
export_after second 2700000

peak_db() { # FILE START LENGTH (seconds): the peak level there
    sox "$1" -n trim "$2" "$3" stat 2>&1 | awk '/Maximum amplitude/ { m = $3 } /Minimum amplitude/ { n = -$3 } END { p = m > n ? m : n; if (p <= 0) print "-inf"; else printf "%.1f\n", 20 * log(p) / log(10) }'
}
sox -m -v 1 "$work/first.wav" -v -1 "$work/second.wav" "$work/difference.wav"
echo "largest difference of the two exports (dBFS):"
echo "  0-0.5 s: $(peak_db "$work/difference.wav" 0 0.5)"
echo "  0.5-1 s: $(peak_db "$work/difference.wav" 0.5 0.5)"
for second in 1 2 3 4 5 6 7; do
    echo "  $second-$((second + 1)) s: $(peak_db "$work/difference.wav" $second 1)"
done
