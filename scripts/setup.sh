#!/usr/bin/env bash
# Installs what the build needs, builds the plug-in (Release), installs it where Linux hosts
# look for plug-ins (~/.vst3, ~/.lv2, ~/.vst and ~/.clap; the factory presets as VST3 preset files into
# ~/.vst3/presets/Sorvan/Wendrel QT2090), its manual where its FILE menu looks and the
# factory presets into the preset folder (never replacing a file already there), renders the
# preset gallery (build/gallery) and the demo through all three flanger types into
# ./wendrel-demo (WAV files and spectrograms). Run through sudo, it installs for the invoking
# user, into their home.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages "${build_packages[@]}"
use_ccache

configure release
build=$(build_tree release)
cmake --build "$build" -j "$(jobs)"

artefacts=$(artefacts "$build")
manual="$build/docs/manual/WendrelQT2090 Manual.pdf"

# Everything below goes into the home of the user the installation is for: the invoking user
# under sudo (see user-install.sh), written as that user.
source scripts/user-install.sh
staged=$(stage "$artefacts/VST3/WendrelQT2090.vst3" "$artefacts/LV2/WendrelQT2090.lv2" \
    "$artefacts/VST/libWendrelQT2090.so" "$artefacts/CLAP/WendrelQT2090.clap" "$artefacts/VST3 Presets" "$manual")
trap 'rm -rf "$staged"' EXIT

as_install_user mkdir -p "$install_home/.vst3" "$install_home/.lv2" "$install_home/.vst" "$install_home/.clap"
as_install_user rm -rf "$install_home/.vst3/WendrelQT2090.vst3" "$install_home/.lv2/WendrelQT2090.lv2"
as_install_user cp -r "$staged/WendrelQT2090.vst3" "$install_home/.vst3/"
as_install_user cp -r "$staged/WendrelQT2090.lv2" "$install_home/.lv2/"
as_install_user cp "$staged/libWendrelQT2090.so" "$install_home/.vst/WendrelQT2090.so"
as_install_user cp "$staged/WendrelQT2090.clap" "$install_home/.clap/"

# The factory presets as VST3 preset files, where VST3 hosts look for a user's presets; a file
# already there (the user's own, or one they changed) is kept.
vst3_presets="$install_home/.vst3/presets/Sorvan/Wendrel QT2090"
as_install_user mkdir -p "$vst3_presets"
as_install_user cp -n "$staged/VST3 Presets/"*.vstpreset "$vst3_presets/"

# The user manual goes where the FILE menu looks: "Sorvan/User Manuals" in the documents folder.
manuals="$(documents_folder)/Sorvan/User Manuals"
as_install_user mkdir -p "$manuals"
as_install_user cp "$staged/WendrelQT2090 Manual.pdf" "$manuals/"

echo
scripts/install-presets.sh

# The listening gallery of the factory presets.
cmake --build "$build" --target wendrel_gallery >/dev/null

cat <<DONE

Wendrel QT2090 is installed for $install_user:
  VST3                     $install_home/.vst3/WendrelQT2090.vst3
  VST3 factory presets     $vst3_presets
  LV2                      $install_home/.lv2/WendrelQT2090.lv2
  VST 2.4-compatible       $install_home/.vst/WendrelQT2090.so
  CLAP                     $install_home/.clap/WendrelQT2090.clap
  Standalone application   $PWD/$artefacts/Standalone/WendrelQT2090
  User manual              $manuals/WendrelQT2090 Manual.pdf
  Preset gallery           $PWD/$build/gallery/index.html
Rescan plug-ins in your host to find it under Sorvan.

DONE

"$build"/tools/render/wendrel-render --demo wendrel-demo

# Under sudo in the user's own checkout, what the set-up wrote there is theirs too.
if [ "$install_user" != "$(id -un)" ] && [ "$(stat -c %U .)" = "$install_user" ]; then
    chown -R "$install_user": "$build" wendrel-demo
fi
