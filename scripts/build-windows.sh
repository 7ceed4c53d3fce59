#!/usr/bin/env bash
# Builds the plug-in for 64-bit Windows on an x86-64 Debian 12 machine with MinGW-w64, and
# proves it under Wine: installs the cross compiler, Wine and NSIS; builds the image and FLAC
# libraries JUCE needs for MinGW from Debian's own source packages; cross-compiles the DSP,
# circuit and processor tests and runs them under Wine; renders the same audio with the Windows
# and the Linux renderer and requires the same bits (and the same of the correctly rounded
# functions over wendrel-math-digest's inputs); builds the VST3, VST 2.4-compatible
# and Standalone editions and the renderer for Windows (Release, link-time optimised), and runs
# the Windows host check on the VST3 and the VST 2 under Wine.
#
#   scripts/build-windows.sh [--native NATIVE_TREE] [BUILD_DIR]
#       BUILD_DIR     default: the windows preset's folder, build-windows
#       NATIVE_TREE   a Linux tree already built (the tests or release preset's), whose picture
#                     tool, editor layout, renderer, math digest and VST3 preset files the Windows build takes
#                     (the test command passes its tests tree); default: BUILD_DIR/native, built here
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

native=
while (($#)); do
    case $1 in
        --native) native=$2; shift 2 ;;
        -*) echo "usage: $0 [--native NATIVE_TREE] [BUILD_DIR]" >&2; exit 2 ;;
        *) break ;;
    esac
done

install_packages "${build_packages[@]}" "${windows_packages[@]}"
use_ccache
dir=$(realpath -m "${1:-$(build_tree windows)}")

# The Linux build tools (the picture generator, the editor's layout), the renderer to compare
# with and the VST3 preset files (the same on every system).
if [ -z "$native" ]; then
    native=$dir/native
    configure windows-native -B "$native"
    cmake --build "$native" -j "$(build_jobs)" --target wendrel-artwork wendrel-editor-snapshot wendrel-render wendrel_vst3_presets wendrel-math-digest
fi
native=$(realpath "$native")

scripts/windows-libraries.sh "$dir/third-party"

configure windows -B "$dir" -DCMAKE_PREFIX_PATH="$dir/third-party/prefix" \
    -DWENDREL_ARTWORK_TOOL="$native/tools/artwork/wendrel-artwork_artefacts/Release/wendrel-artwork" \
    -DWENDREL_EDITOR_SNAPSHOT_TOOL="$native/tools/snapshot/wendrel-editor-snapshot" \
    -DWENDREL_VST3_PRESET_FILES="$(artefacts "$native")/VST3 Presets"
cmake --build "$dir" -j "$(build_jobs)"
artefacts=$(artefacts "$dir")
for binary in "$artefacts/VST3/$vst3_bundle/Contents/x86_64-win/$vst3_bundle" "$artefacts/VST/$product.dll" \
    "$artefacts/Standalone/$product.exe" "$dir/tools/render/$renderer.exe"; do
    file -b "$binary" | grep -q "PE32+ executable.*x86-64" || { echo "$binary is not a 64-bit Windows binary" >&2; exit 1; }
done

# A Windows of our own for the tests: its own Wine prefix and home, so that nothing a test
# writes into its documents folder reaches a real one; on a virtual display, for the editor.
source tests/windows/wine-environment.sh "$dir/wine"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The correctly rounded functions and the renderer: the same bits as on Linux.
same_bits_as_native Windows Linux "$native" wine "$dir" .exe "$work"

echo "Windows editions in $artefacts: VST3, VST 2.4-compatible ($product.dll), Standalone ($product.exe); $dir/tools/render/$renderer.exe"
