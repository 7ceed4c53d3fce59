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
cmake --build "$build" -j "$(build_jobs)"

artefacts=$(artefacts "$build")
manual="$build/docs/manual/$manual_file"

# Everything below goes into the home of the user the installation is for: the invoking user
# under sudo (see user-install.sh), written as that user.
source scripts/user-install.sh
staged=$(stage "$artefacts/VST3/$vst3_bundle" "$artefacts/LV2/$lv2_bundle" \
    "$artefacts/VST/$vst2_built" "$artefacts/CLAP/$clap_module" "$artefacts/VST3 Presets" "$manual")
trap 'rm -rf "$staged"' EXIT

as_install_user mkdir -p "$install_home/.vst3" "$install_home/.lv2" "$install_home/.vst" "$install_home/.clap"
as_install_user rm -rf "$install_home/.vst3/$vst3_bundle" "$install_home/.lv2/$lv2_bundle"
as_install_user cp -r "$staged/$vst3_bundle" "$install_home/.vst3/"
as_install_user cp -r "$staged/$lv2_bundle" "$install_home/.lv2/"
as_install_user cp "$staged/$vst2_built" "$install_home/.vst/$vst2_binary"
as_install_user cp "$staged/$clap_module" "$install_home/.clap/"

# The factory presets as VST3 preset files, where VST3 hosts look for a user's presets; a file
# already there (the user's own, or one they changed) is kept.
vst3_presets="$install_home/.vst3/presets/Sorvan/Wendrel QT2090"
as_install_user mkdir -p "$vst3_presets"
as_install_user cp -n "$staged/VST3 Presets/"*.vstpreset "$vst3_presets/"

# The user manual goes where the FILE menu looks: "Sorvan/User Manuals" in the documents folder.
manuals="$(documents_folder)/Sorvan/User Manuals"
as_install_user mkdir -p "$manuals"
as_install_user cp "$staged/$manual_file" "$manuals/"

echo
scripts/install-presets.sh

# The listening gallery of the factory presets.
cmake --build "$build" --target wendrel_gallery >/dev/null

cat <<DONE

Wendrel QT2090 is installed for $install_user:
  VST3                     $install_home/.vst3/$vst3_bundle
  VST3 factory presets     $vst3_presets
  LV2                      $install_home/.lv2/$lv2_bundle
  VST 2.4-compatible       $install_home/.vst/$vst2_binary
  CLAP                     $install_home/.clap/$clap_module
  Standalone application   $PWD/$artefacts/Standalone/$standalone_built
  User manual              $manuals/$manual_file
  Preset gallery           $PWD/$build/gallery/index.html
Rescan plug-ins in your host to find it under Sorvan.

DONE

"$build/tools/render/$renderer" --demo wendrel-demo

# Under sudo in the user's own checkout, what the set-up wrote there is theirs too.
if [ "$install_user" != "$(id -un)" ] && [ "$(stat -c %U .)" = "$install_user" ]; then
    chown -R "$install_user": "$build" wendrel-demo
fi
