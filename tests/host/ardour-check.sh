#!/usr/bin/env bash
# The built plug-in in Ardour 7 (Debian's, headless with ardour7-lua and its dummy backend), as
# a user meets it:
#  - the VST3 factory presets, installed where VST3 hosts look for a user's presets, are in
#    Ardour's preset list; "Type 2 - Jet Take-Off" chosen from it loads within seconds (Ardour
#    holds its process lock while the plug-in takes the preset), the pedal then holds it, and
#    Ardour does not take it as modified since ("*" in its preset display: the session it saves
#    says parameter-changed-since-last-preset="0"), also once the session is opened and saved
#    again;
#  - a session with the VST3, the LV2 and the VST 2 on a track, saved, then opened and closed
#    again without a change, is not marked modified: not when it opens, nor while it runs.
#    (Ardour's Lua host cannot ask a session whether it is modified: the library DIRTY_WATCH,
#    preloaded, logs each time Ardour marks it so.)
# Usage: ardour-check.sh VST3_BUNDLE VST3_PRESET_FOLDER LV2_BUNDLE VST2_BINARY DIRTY_WATCH
set -euo pipefail
vst3=$1 vst3_presets=$2 lv2=$3 vst2=$4 dirty_watch=$5

work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_CACHE_HOME=$work/.cache
export LV2_PATH=$work/.lv2:/usr/lib/lv2 LXVST_PATH=$work/.vst VST3_PATH=$work/.vst3
mkdir -p "$HOME/.vst3/presets/Sorvan" "$HOME/.lv2" "$HOME/.vst"
cp -r "$vst3" "$HOME/.vst3/"
cp -r "$vst3_presets" "$HOME/.vst3/presets/Sorvan/Wendrel QT2090"
cp -r "$lv2" "$HOME/.lv2/"
cp "$vst2" "$HOME/.vst/WendrelQT2090.so"

# Ardour scans plug-ins in helper programs, and takes a scan as outdated when the module is
# newer than its cache, to the second.
find "$HOME/.vst3" "$HOME/.vst" -exec touch -d '1 minute ago' {} +
export LD_LIBRARY_PATH=/usr/lib/ardour7
/usr/lib/ardour7/ardour-vst3-scanner -q "$HOME/.vst3/$(basename "$vst3")" >/dev/null
/usr/lib/ardour7/ardour-vst-scanner -q "$HOME/.vst/WendrelQT2090.so" >/dev/null
unset LD_LIBRARY_PATH

# lua SCRIPT: runs it in ardour7-lua, at most a minute; its output without Ardour's chatter.
lua() {
    local status=0
    timeout 60 stdbuf -oL ardour7-lua "$1" >"$work/lua.log" 2>&1 || status=$?
    grep -E '^(ok|FAIL|Error|listed|loaded|dirty)' "$work/lua.log" || true
    if [ "$status" -eq 124 ]; then
        echo "FAIL: ardour7-lua did not come back within a minute ($(basename "$1"))"
        return 1
    fi
    if [ "$status" -ne 0 ] || grep -q -E '^(FAIL|Error)' "$work/lua.log"; then
        return 1
    fi
}

# The presets' labels, as a Lua list: the file names without ".vstpreset".
labels=$(cd "$vst3_presets" && for file in *.vstpreset; do printf '"%s", ' "${file%.vstpreset}"; done)

session=$work/session
cat > "$work/create.lua" <<LUA
AudioEngine:set_backend ("None (Dummy)", "", "")
assert (create_session ("$session", "check", 48000), "no session")
local track = Session:new_audio_track (1, 2, nil, 1, "Guitar", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
local function add (name, kind, position)
  local p = ARDOUR.LuaAPI.new_plugin (Session, name, kind, "")
  if p:isnil () then print ("FAIL: Ardour does not know " .. name) return nil end
  track:add_processor_by_index (p, position, nil, true)
  return p
end
local vst3 = add ("Wendrel QT2090", ARDOUR.PluginType.VST3, 0)
add ("https://www.sorvan.com/plugins/WendrelQT2090", ARDOUR.PluginType.LV2, 1)
add ("Wendrel QT2090", ARDOUR.PluginType.LXVST, 2)

-- The VST3's factory presets in Ardour's list, and one of them loaded.
local plugin = vst3:to_insert ():plugin (0)
local listed = 0
for _, label in ipairs ({ $labels }) do
  local preset = plugin:preset_by_label (label)
  if preset and preset.valid then listed = listed + 1 else print ("FAIL: Ardour does not list \"" .. label .. "\"") end
end
print ("listed: " .. listed .. " VST3 presets")
local jet = plugin:preset_by_label ("Type 2 - Jet Take-Off")
if not (jet and jet.valid) then print ("FAIL: no \"Type 2 - Jet Take-Off\" in Ardour's list") end
local loaded = plugin:load_preset (jet)
ARDOUR.LuaAPI.usleep (500000) -- the plug-in tells its new values from its message loop
local value = function (n) return ARDOUR.LuaAPI.get_processor_param (vst3, n, true) end
print (string.format ("loaded: %s, flanger type %.3f, feedback %.3f", tostring (loaded), value (1), value (6)))
if not loaded or math.abs (value (1) - 0.5) > 1e-6 or math.abs (value (6) - 0.95) > 1e-6 then
  print ("FAIL: the preset's values (type 0.5, feedback 0.95) are not the pedal's")
end
Session:save_state ("", false, false, false, false, false)
close_session ()
LUA

cat > "$work/reopen.lua" <<LUA
AudioEngine:set_backend ("None (Dummy)", "", "")
assert (load_session ("$session", "check"), "the session does not open")
local log = io.open ("$work/dirty.log", "a") log:write ("opened\n") log:close ()
ARDOUR.LuaAPI.usleep (2000000) -- it runs, untouched
log = io.open ("$work/dirty.log", "a") log:write ("ran\n") log:close ()
Session:save_state ("", false, false, false, false, false)
close_session ()
LUA

# preset_unmodified WHEN: the VST3's entry in the saved session names the preset, unmodified.
preset_unmodified() {
    grep -q '<vst3 [^>]*last-preset-label="Type 2 - Jet Take-Off" parameter-changed-since-last-preset="0"' "$session/check.ardour" || {
        echo "FAIL: $1, Ardour holds the VST3's preset as modified:"
        grep -o '<vst3 [^>]*>' "$session/check.ardour"
        return 1
    }
}

lua "$work/create.lua"
preset_unmodified "after loading \"Type 2 - Jet Take-Off\""
WENDREL_DIRTY_LOG=$work/dirty.log LD_PRELOAD=$dirty_watch lua "$work/reopen.lua"
preset_unmodified "after opening the session and saving it"
grep -q '^ran$' "$work/dirty.log" || { echo "FAIL: the watch on the session's state did not run"; exit 1; }
if sed -n '/^opened$/,/^ran$/p' "$work/dirty.log" | grep -q '^set_dirty'; then
    echo "FAIL: opening the session marked it modified:"
    sed -n '/^opened$/,/^ran$/p' "$work/dirty.log" | c++filt
    exit 1
fi
echo "ok: Ardour lists the VST3 presets and loads one, unmodified also in the session opened again; the session opens unmodified"
