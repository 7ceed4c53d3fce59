#!/usr/bin/env bash
# Checks what scripts/package.sh wrote into a folder: each Debian package installs the bundles,
# the Standalone with its desktop entry and icons, the renderer with its manual page, the manual,
# the licence and the factory presets (also as VST3 preset files) where Linux expects them, and nothing else outside them;
# lintian finds no error in it; its desktop entry validates; every binary in it finds the
# libraries it links on this machine (the ARM64 ones through qemu), and every package it
# depends on exists for its architecture. Each tarball holds the per-user layout; the Windows
# installer installs and uninstalls cleanly under Wine, and its zip holds the same files;
# SHA256SUMS matches.
#   tests/scripts/package-check.sh FOLDER [WINDOWS_TREE]   (with the Windows tree, its host check
#                                                          runs on the installation)
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
dist=$(realpath "${1:?usage: package-check.sh FOLDER}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"

expected_files=(
    "usr/lib/lv2/$lv2_bundle/manifest.ttl"
    "usr/lib/lv2/$lv2_bundle/dsp.ttl"
    "usr/lib/lv2/$lv2_bundle/$lv2_module"
    "usr/lib/vst/$vst2_binary"
    "usr/lib/clap/$clap_module"
    "usr/bin/$standalone_program"
    "usr/bin/$renderer"
    usr/share/applications/wendrel-qt2090.desktop
    usr/share/icons/hicolor/48x48/apps/wendrel-qt2090.png
    usr/share/icons/hicolor/256x256/apps/wendrel-qt2090.png
    "usr/share/man/man1/$renderer.1.gz"
    usr/share/man/man1/wendrel-qt2090.1.gz
    "usr/share/doc/wendrel-qt2090/$manual_file"
    usr/share/doc/wendrel-qt2090/copyright
    usr/share/doc/wendrel-qt2090/changelog.gz
    usr/share/wendrel-qt2090/presets/Init.wqtp
    "usr/share/wendrel-qt2090/presets/Type 2/Jet Take-Off.wqtp"
    "usr/share/vst3/presets/Sorvan/Wendrel QT2090/Type 2 - Jet Take-Off.vstpreset"
)
factory_presets=$(find "$(dirname "$0")/../../resources/presets" -name '*.wqtp' | wc -l)

for deb in "$dist"/*.deb; do
    arch=$(dpkg-deb -f "$deb" Architecture)
    root=$work/$arch
    dpkg-deb -x "$deb" "$root"
    case $arch in
        amd64) machine=x86_64 loader=(/lib64/ld-linux-x86-64.so.2) ;;
        arm64) machine=aarch64 loader=(qemu-aarch64-static /lib/ld-linux-aarch64.so.1) ;;
        *) fail "$deb: unexpected architecture $arch" ;;
    esac

    for file in "${expected_files[@]}" "usr/lib/vst3/$vst3_bundle/Contents/$machine-linux/$vst3_module"; do
        [ -f "$root/$file" ] || fail "$deb lacks /$file"
    done
    [ "$(find "$root/usr/share/wendrel-qt2090/presets" -name '*.wqtp' | wc -l)" -eq "$factory_presets" ] ||
        fail "$deb does not hold the $factory_presets factory presets"
    [ "$(find "$root/usr/share/vst3/presets" -name '*.vstpreset' | wc -l)" -eq "$factory_presets" ] ||
        fail "$deb does not hold the $factory_presets factory presets as VST3 preset files"
    outside=$(cd "$root" && find . -mindepth 1 -maxdepth 3 -type d | grep -v -E '^\./usr(/(lib|bin|share)(/(lv2|vst3|vst|clap|applications|icons|man|doc|wendrel-qt2090))?)?$' || true)
    [ -z "$outside" ] || fail "$deb installs elsewhere: $outside"

    desktop-file-validate "$root/usr/share/applications/wendrel-qt2090.desktop" || fail "the desktop entry does not validate"

    while IFS= read -r -d '' elf; do
        file -b "$elf" | grep -q "ELF 64-bit.*$([ "$arch" = arm64 ] && echo aarch64 || echo x86-64)" || fail "$elf is not an $arch binary"
        missing=$("${loader[@]}" --list "$elf" 2>&1 | grep 'not found' || true)
        [ -z "$missing" ] || fail "$(basename "$elf") ($arch) does not find: $missing"
    done < <(find "$root/usr" -type f \( -name '*.so' -o -name '*.clap' -o -path '*/usr/bin/*' \) -print0)

    depends=$(dpkg-deb -f "$deb" Depends)
    for package in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//; s/ //g'); do
        apt-cache show "$package:$arch" >/dev/null 2>&1 || fail "$deb depends on $package, which $arch does not have"
    done

    lintian --tag-display-limit 0 "$deb" >"$work/lintian-$arch.txt" 2>&1 || true
    if grep -q '^E:' "$work/lintian-$arch.txt"; then
        cat "$work/lintian-$arch.txt" >&2
        fail "lintian finds errors in $deb"
    fi
    echo "$(basename "$deb"): the expected files, $factory_presets presets, libraries found, Depends: $depends"
    echo "  lintian: $(grep -c '^W:' "$work/lintian-$arch.txt" || true) warnings, no error"
done

for tarball in "$dist"/*.tar.xz; do
    listing=$(tar -tJf "$tarball")
    name=$(basename "$tarball" .tar.xz)
    for entry in ".lv2/$lv2_bundle/manifest.ttl" ".vst3/$vst3_bundle/" ".vst/$vst2_binary" ".clap/$clap_module" \
        "bin/$standalone_program" "bin/$renderer" presets/Init.wqtp ".vst3/presets/Sorvan/Wendrel QT2090/Init.vstpreset" \
        "$manual_file" INSTALL COPYRIGHT; do
        grep -qxF "$name/$entry" <<<"$listing" || fail "$tarball lacks $entry"
    done
    echo "$(basename "$tarball"): the per-user layout, $(grep -c '\.wqtp$' <<<"$listing") presets"
done

# The Windows installer and zip: installed and removed under Wine (tests/windows/installer-check.sh).
version=$(sed -n 's/^project(WendrelQT2090 VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
setup=$dist/WendrelQT2090-$version-win64-setup.exe
[ -f "$setup" ] && [ -f "$dist/WendrelQT2090-$version-win64.zip" ] || fail "no Windows installer or zip for $version"
host_check=()
if [ -n "${2:-}" ]; then
    windows_tree=$(realpath "$2")
    host_check=("$windows_tree/tests/windows/wendrel_windows_host_check_artefacts/Release/wendrel_windows_host_check.exe"
        "$windows_tree/tests/windows/editor-layout.txt" "$windows_tree/snapshots/installed")
fi
"$(dirname "$0")/../windows/installer-check.sh" "$setup" "$dist/WendrelQT2090-$version-win64.zip" "${host_check[@]}"
