#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh Windows of its own: a silent install (/S) puts
# every file where users and hosts look for it and names the folder for the plug-in; with a
# Windows host check, the installed plug-ins are found and played as hosts do, the editor gives
# the user the factory presets, and the Standalone opens its window; with /VST2DIR= and /D= the
# VST 2 and the programs go where they are asked to; the silent uninstall removes every file
# and folder the install made and leaves the user's presets. The zip beside the installer holds
# the same files.
# Usage: installer-check.sh SETUP_EXE ZIP [HOST_CHECK_EXE EDITOR_LAYOUT SCREENSHOT_FOLDER]
set -euo pipefail
# Every Windows program of the check on one virtual display: Wine's session keeps the display
# its first program met, and the host check's windows need one.
if [ -z "${WENDREL_ON_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env WENDREL_ON_DISPLAY=1 "$0" "$@"
fi
setup=$(realpath "$1") zip=$(realpath "$2")
host_check=${3:+$(realpath "$3")} layout=${4:+$(realpath "$4")} shots=${5:+$(realpath -m "$5")}
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/wine-environment.sh" "$work/wine"
drive=$WINEPREFIX/drive_c
fail() { echo "installer check: $*" >&2; exit 1; }

# What Wine itself keeps changing (its registry, caches, temporary files) is not the installer's.
files_of_windows() {
    (cd "$drive" && find . -mindepth 1 \( -path ./windows -o -path '*/Temp' -o -path '*/AppData/Local/Microsoft' \) -prune -o -print) | LC_ALL=C sort
}
registry_value() { wine reg query 'HKLM\Software\Sorvan\Wendrel QT2090' /v "$1" /reg:64 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }

programs="Program Files/Sorvan/Wendrel QT2090"
expected=(
    "Program Files/Common Files/VST3/WendrelQT2090.vst3/Contents/x86_64-win/WendrelQT2090.vst3"
    "Program Files/VSTPlugins/WendrelQT2090.dll"
    "$programs/WendrelQT2090.exe"
    "$programs/wendrel-render.exe"
    "$programs/WendrelQT2090 Manual.pdf"
    "$programs/Presets/Init.wqtp"
    "$programs/Presets/Type 2/Jet Take-Off.wqtp"
    "$programs/Uninstall.exe"
    "ProgramData/VST3 Presets/Sorvan/Wendrel QT2090/Type 2 - Jet Take-Off.vstpreset"
    "ProgramData/Microsoft/Windows/Start Menu/Programs/Sorvan/Wendrel QT2090.lnk"
    "ProgramData/Microsoft/Windows/Start Menu/Programs/Sorvan/Wendrel QT2090 Manual.lnk"
    "ProgramData/Microsoft/Windows/Start Menu/Programs/Sorvan/Uninstall Wendrel QT2090.lnk"
)

# uninstall FOLDER: the uninstaller as the Start menu starts it, silently; it copies itself
# away and ends at once, so the wait is for every Windows process to end.
uninstall() {
    wine "$drive/$1/Uninstall.exe" /S
    wineserver --wait
}

files_of_windows >"$work/before"

# 1. Silent, every default.
wine "$setup" /S
wineserver --wait
for file in "${expected[@]}"; do
    [ -f "$drive/$file" ] || fail "no C:\\$file after the silent install"
done
[ "$(registry_value InstallDir)" = "C:\\Program Files\\Sorvan\\Wendrel QT2090" ] ||
    fail "the registry names '$(registry_value InstallDir)' as the installation folder"
installed=$(comm -13 "$work/before" <(files_of_windows) | wc -l)
echo "Silent install: $installed files and folders, every one where it belongs"
(cd "$drive" && sha256sum "${expected[@]:0:5}" | sed 's/ .*//') >"$work/installed.sha256"

presets=$(find "$drive/users" -maxdepth 1 -mindepth 1 -type d ! -name Public | head -n 1)/Documents/Sorvan/Presets/WendrelQT2090
if [ -n "$host_check" ]; then
    # The installed editions as hosts find them; the editor seeds the user's preset folder, and
    # a preset is saved through it.
    mkdir -p "$shots"
    wine "$host_check" --gtest_brief=1 --installed yes \
        --vst3 'C:\Program Files\Common Files\VST3\WendrelQT2090.vst3\Contents\x86_64-win\WendrelQT2090.vst3' \
        --vst2 'C:\Program Files\VSTPlugins\WendrelQT2090.dll' \
        --vst3-presets 'C:\ProgramData\VST3 Presets\Sorvan\Wendrel QT2090' \
        --layout "$layout" --screenshots "$shots" >"$shots/host-check.log" 2>&1 || { cat "$shots/host-check.log" >&2; fail "the Windows host check failed on the installation"; }
    wineserver --wait
    echo "Installed: a host's search finds the VST3, both formats play and keep their state, the editor seeds the user's presets"

    # The Standalone from its Start-menu place: its window opens, named for the plug-in.
    wine "$drive/$programs/WendrelQT2090.exe" >"$shots/standalone.log" 2>&1 &
    disown # it is stopped with the Windows session below
    standalone=
    for _ in $(seq 1 60); do
        standalone=$(xdotool search --name '^Wendrel QT2090$' 2>/dev/null | head -n 1) && [ -n "$standalone" ] && break
        sleep 0.5
    done
    [ -n "$standalone" ] || fail "the installed Standalone showed no window"
    sleep 2
    import -window root "$shots/standalone.png"
    wineserver -k
    wineserver --wait
    echo "Installed Standalone: its window opens"
    [ -f "$presets/Type 2/Jet Take-Off.wqtp" ] && [ -f "$presets/Wine Check.wqtp" ] || fail "no seeded or saved presets in $presets"
else
    # The presets the editor would have seeded, and one the user saved.
    mkdir -p "$presets/Type 2"
    cp "$drive/$programs/Presets/Type 2/Jet Take-Off.wqtp" "$presets/Type 2/"
    echo '<mine/>' >"$presets/Wine Check.wqtp"
fi
files_of_windows >"$work/with-presets"

uninstall "$programs"
# What is the user's stays: the presets, and the record that they were given the factory's.
left=$(comm -13 "$work/before" <(files_of_windows) | grep -v -e "Documents/Sorvan" -e "AppData/Roaming/Sorvan" || true)
[ -z "$left" ] || fail "the uninstall left: $left"
[ -f "$presets/Wine Check.wqtp" ] && [ -f "$presets/Type 2/Jet Take-Off.wqtp" ] || fail "the uninstall removed the user's presets"
[ -z "$(registry_value InstallDir)" ] || fail "the uninstall left the registry's InstallDir"
echo "Silent uninstall: nothing of the installation left; the user's presets kept"

# 2. The VST 2 and the programs where the command line asks for them (NSIS takes /D= only
# unquoted, so the folder has no space: Wine quotes an argument with one).
wine "$setup" /S '/VST2DIR=C:\Audio\VST2' '/D=C:\Audio\WendrelQT2090'
wineserver --wait
[ -f "$drive/Audio/VST2/WendrelQT2090.dll" ] || fail "/VST2DIR= was not followed"
[ -f "$drive/Audio/WendrelQT2090/WendrelQT2090.exe" ] || fail "/D= was not followed"
[ ! -e "$drive/Program Files/VSTPlugins/WendrelQT2090.dll" ] || fail "the VST 2 went to the default folder too"
[ "$(registry_value InstallDir)" = "C:\\Audio\\WendrelQT2090" ] || fail "the registry does not name the chosen folder"
uninstall "Audio/WendrelQT2090"
left=$(comm -13 "$work/with-presets" <(files_of_windows) || true)
[ -z "$left" ] || fail "the uninstall of a chosen folder left: $left"
echo "Chosen folders: followed, and emptied by the uninstall"

# 3. The zip holds the files the installer installs.
unzip -q "$zip" -d "$work/zip"
top=$(find "$work/zip" -mindepth 1 -maxdepth 1 -type d)
for file in "VST3/WendrelQT2090.vst3/Contents/x86_64-win/WendrelQT2090.vst3" "VST2/WendrelQT2090.dll" \
    "Wendrel QT2090/WendrelQT2090.exe" "Wendrel QT2090/wendrel-render.exe" "Wendrel QT2090/WendrelQT2090 Manual.pdf" \
    "Wendrel QT2090/Presets/Init.wqtp" "VST3 Presets/Type 2 - Jet Take-Off.vstpreset" INSTALL.txt; do
    [ -f "$top/$file" ] || fail "the zip has no $file"
done
(cd "$top" && sha256sum "VST3/WendrelQT2090.vst3/Contents/x86_64-win/WendrelQT2090.vst3" "VST2/WendrelQT2090.dll" \
    "Wendrel QT2090/WendrelQT2090.exe" "Wendrel QT2090/wendrel-render.exe" "Wendrel QT2090/WendrelQT2090 Manual.pdf" |
    sed 's/ .*//') | cmp -s - "$work/installed.sha256" || fail "the zip's binaries or manual are not the installer's"
echo "Zip: the installer's files"
