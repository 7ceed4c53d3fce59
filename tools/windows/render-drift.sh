#!/usr/bin/env bash
# How far the Windows renderer's output is from the Linux one's over ten minutes of playing, per
# type: the built-in demo phrase looped to ten minutes, rendered by both, the peak difference
# per minute (does it grow?). A measurement, not a test; run it after scripts/build-windows.sh.
#
#   tools/windows/render-drift.sh [WINDOWS_TREE] [LINUX_TREE]   (defaults: build-windows, build-tests)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/common.sh
windows_tree=$(realpath "${1:-$(build_tree windows)}")
linux_tree=$(realpath "${2:-$(build_tree tests)}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tests/windows/wine-environment.sh "$windows_tree/wine"

"$linux_tree/tools/render/$renderer" --demo "$work/demo" >/dev/null
tools/check/loop-wav.py "$work/demo/input.wav" "$work/long.wav" 600

for type in 1 2 3; do
    "$linux_tree/tools/render/$renderer" --type "$type" --tail 0 "$work/long.wav" "$work/linux.wav" >/dev/null
    wine "$windows_tree/tools/render/$renderer.exe" --type "$type" --tail 0 "$work/long.wav" "$work/windows.wav" >/dev/null
    echo "Type $type, ten minutes: $(tools/check/wav-difference.py "$work/linux.wav" "$work/windows.wav" --windows 60)"
done
