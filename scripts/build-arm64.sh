#!/usr/bin/env bash
# Builds the plug-in for 64-bit ARM Linux (aarch64) on an x86-64 Debian 12 machine, and proves
# it: installs the cross compiler, qemu-user and Debian's arm64 libraries (multiarch), cross-
# compiles the renderer and the DSP, circuit and processor tests and runs those tests under qemu,
# renders the same audio with the aarch64 and the x86-64 renderer and requires the same bits (and
# the same of the correctly rounded functions over wendrel-math-digest's inputs, and the stored
# bits of the host check's automated session from the aarch64 VST3, LV2 and VST 2),
# builds the VST3, LV2 (its description written by JUCE's helper under qemu), VST 2.4-
# compatible, CLAP and Standalone editions for aarch64, and runs the CLAP check on the aarch64
# CLAP under qemu, whose session must give the same bits as the x86-64 CLAP's.
#
#   scripts/build-arm64.sh [BUILD_DIR]    (default: the arm64 preset's folder, build-arm64;
#                                          BUILD_DIR/native holds the x86-64 build tools, the
#                                          renderer and the CLAP it compares with; relative or absolute)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

arm64_libraries=(
    libstdc++6 libgtest-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev libx11-dev libxext-dev libxrandr-dev
    libxinerama-dev libxcursor-dev
)

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    as_root dpkg --add-architecture arm64
fi
install_packages "${build_packages[@]}" libgtest-dev libgmock-dev libbenchmark-dev crossbuild-essential-arm64 qemu-user-static file xvfb xauth \
    "${arm64_libraries[@]/%/:arm64}"
use_ccache
dir=$(realpath -m "${1:-$(build_tree arm64)}")

# The native build tools (the picture generator), and the native renderer and CLAP to compare with.
configure arm64-native -B "$dir/native"
cmake --build "$dir/native" -j "$(build_jobs)" --target wendrel-artwork wendrel-render wendrel_clap_check wendrel-math-digest

configure arm64 -B "$dir" -DWENDREL_ARTWORK_TOOL="$dir/native/tools/artwork/wendrel-artwork_artefacts/Release/wendrel-artwork"
cmake --build "$dir" -j "$(build_jobs)" --target wendrel_dsp_tests wendrel_model_tests wendrel_plugin_tests wendrel-render wendrel-math-digest

run() { qemu-aarch64-static "$@"; }
run "$dir/tests/wendrel_dsp_tests" --gtest_brief=1
run "$dir/tests/wendrel_model_tests" --gtest_brief=1
run "$dir/tests/wendrel_plugin_tests" --gtest_brief=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No multiply and add fused into one instruction anywhere in the DSP and the circuits (their
# sources are compiled with -ffp-contract=off): a fused one rounds once where the source rounds
# twice, and AArch64 compilers fuse by default.
fused=$(aarch64-linux-gnu-objdump -d "$dir/dsp/libwendrel_dsp.a" "$dir/models/libwendrel_models.a" | grep -cE '\bf(n)?m(add|sub)\b' || true)
if ((fused)); then
    echo "The aarch64 DSP code has $fused fused multiply-adds" >&2
    exit 1
fi

# The correctly rounded functions and the renderer: the same bits as on x86-64.
same_bits_as_native aarch64 x86-64 "$dir/native" run "$dir" "" "$work"

# The plug-in's editions for aarch64.
cmake --build "$dir" -j "$(build_jobs)" --target WendrelQT2090_VST3 WendrelQT2090_VST WendrelQT2090_CLAP WendrelQT2090_Standalone \
    wendrel_lv2_metadata wendrel_vst3_presets wendrel_clap_check wendrel_host_check
artefacts=$(artefacts "$dir")
for binary in "$artefacts/VST3/$vst3_bundle/Contents/aarch64-linux/$vst3_module" \
    "$artefacts/LV2/$lv2_bundle/$lv2_module" "$artefacts/VST/$vst2_built" \
    "$artefacts/CLAP/$clap_module" "$artefacts/Standalone/$standalone_built"; do
    file -b "$binary" | grep -q "ARM aarch64" || { echo "$binary is not an aarch64 binary" >&2; exit 1; }
done
grep -q "lv2:FlangerPlugin" "$artefacts/LV2/$lv2_bundle/dsp.ttl"
# The VST3 preset files name the module's class, read from the aarch64 module under qemu.
ls "$artefacts/VST3 Presets/Type 2 - Jet Take-Off.vstpreset" >/dev/null

# The CLAP through a CLAP host on aarch64 (under qemu): its checks pass, and the session with
# automation inside blocks gives the same bits as the x86-64 CLAP's.
run "$dir/tests/host/wendrel_clap_check" --clap "$artefacts/CLAP/$clap_module" --gtest_brief=1
"$dir/native/tests/host/wendrel_clap_check" --clap "$(artefacts "$dir/native")/CLAP/$clap_module" \
    --session-output "$work/clap-x86-64.raw"
run "$dir/tests/host/wendrel_clap_check" --clap "$artefacts/CLAP/$clap_module" --session-output "$work/clap-aarch64.raw"
if ! cmp -s "$work/clap-x86-64.raw" "$work/clap-aarch64.raw"; then
    echo "The aarch64 CLAP's session output differs from the x86-64 CLAP's" >&2
    exit 1
fi
echo "aarch64 CLAP, a session with automation inside blocks: the same bits as on x86-64"

# The VST3, the LV2 and the VST 2 through the host check on aarch64 (under qemu, on a virtual
# display for JUCE): each plays the automated session to the bits stored from x86-64.
lv2_uri=$(sed -n 's/^WENDREL_LV2_URI:INTERNAL=//p' "$dir/CMakeCache.txt")
xvfb-run -a qemu-aarch64-static "$dir/tests/host/wendrel_host_check_artefacts/Release/wendrel_host_check" \
    --vst3 "$artefacts/VST3/$vst3_bundle" --lv2 "$artefacts/LV2/$lv2_bundle" --lv2-uri "$lv2_uri" \
    --vst2 "$artefacts/VST/$vst2_built" --clap "$artefacts/CLAP/$clap_module" --screenshots "$work/shots" \
    --gtest_filter='*AutomatedSession*' --gtest_brief=1
echo "aarch64 VST3, LV2 and VST 2, the automated session: the bits stored from x86-64"

echo "aarch64 editions in $artefacts: VST3 (with its preset files), LV2, VST 2.4-compatible, CLAP, Standalone"
