#!/usr/bin/env bash
# Shows what Ardour 7 (Debian's, headless with ardour7-lua) makes of the LV2's parameters: it
# adds the plug-in to a track, loads "Type 2 / Jet Take-Off" from its preset list, lets it run,
# and prints the value of each of Ardour's controls for the plug-in's properties. The plug-in
# tells every value on its notify output after the preset loads (the lilv check proves it);
# Ardour 7.3 still prints 0 for each: its property controls hold only what Ardour itself set,
# so its generic view and automation lanes cannot follow the pedal (the VST3 edition's can).
# A later Ardour that takes the plug-in's values would print the preset's here.
# Usage: tests/host/ardour-lv2-properties-probe.sh [LV2_BUNDLE]   (default: the build-tests tree's)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
bundle=$(cd "${1:-$(artefacts "$here/../../build-tests")/LV2/WendrelQT2090.lv2}" && pwd)

install_packages ardour

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/.config LV2_PATH=$work/lv2:/usr/lib/lv2
mkdir -p "$work/lv2"
ln -s "$bundle" "$work/lv2/"

cat > "$work/probe.lua" <<LUA
AudioEngine:set_backend ("None (Dummy)", "", "")
assert (create_session ("$work/session", "probe", 48000), "no session")
local track = Session:new_audio_track (1, 2, nil, 1, "T", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
local flanger = ARDOUR.LuaAPI.new_plugin (Session, "https://www.sorvan.com/plugins/WendrelQT2090", ARDOUR.PluginType.LV2, "")
assert (not flanger:isnil (), "Ardour does not know the LV2")
track:add_processor_by_index (flanger, 0, nil, true)
local plugin = flanger:to_insert ():plugin (0)
assert (plugin:load_preset (plugin:preset_by_label ("Type 2 / Jet Take-Off")), "the preset did not load")
ARDOUR.LuaAPI.usleep (1500000) -- the plug-in runs and tells its values
local controls = flanger:to_insert ():to_automatable ()
for parameter in controls:all_automatable_params ():iter () do
  local control = controls:automation_control (parameter, false)
  if control and control:name ():find ("property-", 1, true) == 1 then
    print (string.format ("%-70s %.3f", control:name (), control:get_value ()))
  end
end
close_session ()
LUA
echo "Ardour's controls for the LV2's properties after \"Type 2 / Jet Take-Off\" (flangerType 0.5, feedback 0.95 expected):"
timeout 60 ardour7-lua "$work/probe.lua" 2>&1 | grep '^property-'
