#!/usr/bin/env bash
# Runs lv2info and the lilv-based check on a built LV2 bundle, with the bundle alone in the
# LV2 search path besides the LV2 specifications (which name the plug-in classes). Fails on any
# error lilv prints. The check runs in a private HOME: applying a preset touches no user's files.
set -euo pipefail
check=$1 bundle=$2 uri=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/lv2"
ln -s "$bundle" "$work/lv2/"
export LV2_PATH=$work/lv2:/usr/lib/lv2 HOME=$work XDG_CONFIG_HOME=$work/.config

lv2info "$uri" > "$work/info.txt" 2> "$work/errors.txt"
cat "$work/info.txt" "$work/errors.txt"
grep -q "Name: *Wendrel QT2090" "$work/info.txt"
grep -q "Class: *Flanger Plugin" "$work/info.txt"
[ "$(grep -c 'lv2core#AudioPort' "$work/info.txt")" -eq 4 ]
# The twelve programs and the 27 factory presets, one label a line.
[ "$(sed -n '/Presets:/,/^\t[A-Z]/p' "$work/info.txt" | grep -c -E '^\s+(Program [0-9]+|Init|[A-Za-z0-9 ]+ / .+)$')" -eq 39 ]
if [ -s "$work/errors.txt" ]; then
    echo "lv2info printed errors"
    exit 1
fi

"$check" "$uri" 2> "$work/check-errors.txt"
cat "$work/check-errors.txt"
[ ! -s "$work/check-errors.txt" ]
