#!/usr/bin/env bash
# How the correctly rounded functions changed the Linux renderer's output: for each of the cross
# builds' comparison settings over the built-in demo, and ten minutes of each type, the renderer
# of the tests tree's wendrel-render-census counts the calls whose C library results differ, and
# renders twice, with its own results and with the C library's (the output as it was), and
# wav-difference.py says how far apart the two are. A measurement, not a test.
#
#   tools/math/library-census.sh [TESTS_TREE]   (default: build-tests)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/common.sh
tree=$(realpath "${1:-$(build_tree tests)}")
census=$tree/tools/math/wendrel-render-census
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tree/tools/render/$renderer" --demo "$work/demo" >/dev/null
tools/check/loop-wav.py "$work/demo/input.wav" "$work/long.wav" 600

# measure INPUT SETTINGS...: the census of one render, and how far the output moved.
measure() {
    local input=$1
    shift
    "$census" "$@" "$input" "$work/ours.wav" 2>&1 >/dev/null | grep '^census:' | sed 's/^census: /    /'
    WENDREL_CENSUS_C_LIBRARY=1 "$census" "$@" "$input" "$work/library.wav" >/dev/null 2>&1
    "$tree/tools/render/$renderer" "$@" "$input" "$work/renderer.wav" >/dev/null
    cmp -s "$work/ours.wav" "$work/renderer.wav" || { echo "the census renderer's output is not the renderer's" >&2; exit 1; }
    echo "    output against the C library's: $(tools/check/wav-difference.py "$work/library.wav" "$work/ours.wav")"
}

for settings in "${renderer_comparisons[@]}"; do
    echo "demo, $settings:"
    # shellcheck disable=SC2086 # the settings are words
    measure "$work/demo/input.wav" $settings --tail 0.5
done
for type in 1 2 3; do
    echo "ten minutes, type $type:"
    measure "$work/long.wav" --type "$type" --tail 0
done
