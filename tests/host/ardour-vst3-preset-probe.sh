#!/usr/bin/env bash
# Shows what Ardour 7 (Debian's, headless with ardour7-lua) does with a VST3 preset file of the
# plug-in: a factory preset ("Type 2/Jet Take-Off") written as a .vstpreset into the user's
# VST3 preset folder (~/.vst3/presets/Sorvan/Wendrel QT2090/), whose component state is the
# preset's document as the plug-in takes it from a host. Prints whether Ardour lists it and
# whether loading it comes back (with the flanger type and feedback it then holds), within a
# minute.
# Usage: tests/host/ardour-vst3-preset-probe.sh [VST3_BUNDLE]   (default: the build-tests tree's)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
bundle=$(cd "${1:-$(artefacts "$here/../../build-tests")/VST3/WendrelQT2090.vst3}" && pwd)

install_packages ardour

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_CACHE_HOME=$work/.cache
mkdir -p "$HOME/.vst3"
cp -r "$bundle" "$HOME/.vst3/"
# Ardour takes a scan as outdated when the module is newer than the cache, to the second.
find "$HOME/.vst3" -exec touch -d '1 minute ago' {} +
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q "$HOME/.vst3/$(basename "$bundle")"
class_id=$(grep -oh 'VST3Info uid="[0-9A-F]*"' "$XDG_CACHE_HOME"/ardour7/vst/*.v3i | head -n 1 | cut -d '"' -f 2)

presets="$HOME/.vst3/presets/Sorvan/Wendrel QT2090"
mkdir -p "$presets"
# A VST3 preset file: "VST3", version 1, the class id as 32 characters, the offset of the chunk
# list; the component state; the list with its one entry ("Comp", offset, size). The state is
# the plug-in's state wrapping ("VC2!", length, text, NUL) around the preset document, which
# names its path.
python3 - "$here/../../resources/presets/Type 2/Jet Take-Off.wqtp" "$class_id" "$presets/Jet Take-Off.vstpreset" <<'PY'
import re, struct, sys
text = open(sys.argv[1], encoding="utf-8").read().split("?>", 1)[1]
text = re.sub(r">\s+<", "><", text.strip())
text = re.sub(r"\s+", " ", text).replace('presetVersion="1.0"', 'presetVersion="1.0" presetPath="Type 2\\Jet Take-Off.wqtp"')
body = text.encode("utf-8")
state = b"VC2!" + struct.pack("<I", len(body)) + body + b"\0"
header_size = 48
entries = b"List" + struct.pack("<i", 1) + b"Comp" + struct.pack("<qq", header_size, len(state))
header = b"VST3" + struct.pack("<i", 1) + sys.argv[2].encode("ascii") + struct.pack("<q", header_size + len(state))
open(sys.argv[3], "wb").write(header + state + entries)
PY

cat > "$work/probe.lua" <<LUA
AudioEngine:set_backend ("None (Dummy)", "", "")
assert (create_session ("$work/session", "probe", 48000), "no session")
local track = Session:new_audio_track (1, 2, nil, 1, "T", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
local flanger = ARDOUR.LuaAPI.new_plugin (Session, "Wendrel QT2090", ARDOUR.PluginType.VST3, "")
assert (not flanger:isnil (), "Ardour does not know the VST3")
track:add_processor_by_index (flanger, 0, nil, true)
local plugin = flanger:to_insert ():plugin (0)
local preset = plugin:preset_by_label ("Jet Take-Off")
print ("listed: " .. tostring (preset ~= nil and preset.valid) .. (preset and preset.valid and (" as " .. preset.uri) or ""))
if preset and preset.valid then
  print ("loading it ...")
  print ("loaded: " .. tostring (plugin:load_preset (preset)) .. ", flanger type " .. plugin:get_parameter (1) .. ", feedback " .. plugin:get_parameter (6))
end
close_session ()
LUA
set +e
timeout 60 stdbuf -oL ardour7-lua "$work/probe.lua" 2>&1 | grep -E '^(listed|loading|loaded|Error)'
status=${PIPESTATUS[0]}
set -e
[ "$status" -ne 124 ] || echo "loading did not come back within a minute: Ardour hangs"
