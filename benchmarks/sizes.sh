#!/usr/bin/env bash
# What the pictures and the plug-in weigh in a build tree: the compiled-in PNG bytes at 1x and
# at 2x (the review sheets are not compiled in), and each format's binary.
# Usage: benchmarks/sizes.sh BUILD_DIR     (build, the shipped build; or build-tests)
set -euo pipefail
build=${1:?usage: benchmarks/sizes.sh BUILD_DIR}
source "$(dirname "$0")/../scripts/common.sh"

one=0 two=0
for png in "$build"/resources/pictures/*.png; do
    name=$(basename "$png")
    case $name in contact-sheet* | layout-preview*) continue ;; esac
    bytes=$(stat -c %s "$png")
    if [[ $name == *@2x.png ]]; then two=$((two + bytes)); else one=$((one + bytes)); fi
done
echo "Compiled-in pictures: 1x $one bytes, 2x $two bytes, together $((one + two)) bytes"

artefacts=$(artefacts "$build")
for binary in VST3/WendrelQT2090.vst3/Contents/x86_64-linux/WendrelQT2090.so LV2/WendrelQT2090.lv2/libWendrelQT2090.so \
    VST/libWendrelQT2090.so Standalone/WendrelQT2090; do
    if [ -f "$artefacts/$binary" ]; then
        echo "$binary: $(stat -c %s "$artefacts/$binary") bytes"
    fi
done
