#!/usr/bin/env bash
# Installs what the build needs, builds the plug-in (Release), installs it where Linux hosts
# look for plug-ins (~/.vst3, ~/.lv2 and ~/.vst) and its manual where its FILE menu looks, and
# renders the demo through all three flanger types into ./wendrel-demo (WAV files and
# spectrograms).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages "${build_packages[@]}"
use_ccache

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWENDREL_BUILD_TESTS=OFF
cmake --build build -j "$(jobs)"

artefacts=build/plugin/WendrelQT2090_artefacts/Release
mkdir -p ~/.vst3 ~/.lv2 ~/.vst
rm -rf ~/.vst3/WendrelQT2090.vst3 ~/.lv2/WendrelQT2090.lv2
cp -r "$artefacts/VST3/WendrelQT2090.vst3" ~/.vst3/
cp -r "$artefacts/LV2/WendrelQT2090.lv2" ~/.lv2/
cp "$artefacts/VST/libWendrelQT2090.so" ~/.vst/WendrelQT2090.so

# The user manual goes where the FILE menu looks: the documents folder (the desktop's, where
# one is set), "Sorvan/User Manuals".
documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || true)
if [ -z "$documents" ] || [ "$documents" = "$HOME" ]; then
    documents="$HOME/Documents"
fi
manuals="$documents/Sorvan/User Manuals"
mkdir -p "$manuals"
cp "build/docs/manual/WendrelQT2090 Manual.pdf" "$manuals/"

cat <<DONE

Wendrel QT2090 is installed:
  VST3                     $HOME/.vst3/WendrelQT2090.vst3
  LV2                      $HOME/.lv2/WendrelQT2090.lv2
  VST 2.4-compatible       $HOME/.vst/WendrelQT2090.so
  Standalone application   $PWD/$artefacts/Standalone/WendrelQT2090
  User manual              $manuals/WendrelQT2090 Manual.pdf
Rescan plug-ins in your host to find it under Sorvan.

DONE

build/tools/render/wendrel-render --demo wendrel-demo
