#!/usr/bin/env bash
# Builds the Release plug-ins for x86-64 and, through the project's cross builds, for 64-bit ARM
# and 64-bit Windows, and packages each into dist/:
#   wendrel-qt2090_VERSION_amd64.deb, wendrel-qt2090_VERSION_arm64.deb   (system-wide, removable)
#   wendrel-qt2090-VERSION-linux-x86_64.tar.xz, ...-linux-aarch64.tar.xz (per-user folders' layout)
#   WendrelQT2090-VERSION-win64-setup.exe, WendrelQT2090-VERSION-win64.zip (installer; its files)
#   SHA256SUMS
#
#   scripts/package.sh                                  builds the release, ARM64 and Windows
#                                                       trees first
#   scripts/package.sh --trees X86_64_TREE AARCH64_TREE WINDOWS_TREE [--out FOLDER]
#                                                       packages trees already built (the test
#                                                       command packages its own this way)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

out=dist x86_tree= arm_tree= windows_tree=
while (($#)); do
    case $1 in
        --trees) x86_tree=$2 arm_tree=$3 windows_tree=$4; shift 4 ;;
        --out) out=$2; shift 2 ;;
        *) echo "usage: $0 [--trees X86_64_TREE AARCH64_TREE WINDOWS_TREE] [--out FOLDER]" >&2; exit 2 ;;
    esac
done

install_packages "${build_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}"
use_ccache

if [ -z "$x86_tree" ]; then
    configure release
    x86_tree=$(build_tree release)
    cmake --build "$x86_tree" -j "$(build_jobs)"
    scripts/build-arm64.sh
    arm_tree=$(build_tree arm64)
    scripts/build-windows.sh --native "$x86_tree"
    windows_tree=$(build_tree windows)
fi

version=$(sed -n 's/^project(WendrelQT2090 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
manual="$x86_tree/docs/manual/$manual_file"
pictures="$x86_tree/resources/pictures"
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The libraries JUCE opens at run time (the X11 windowing libraries), which no binary links.
opened_at_run_time="libx11-6, libxext6, libxcursor1, libxinerama1, libxrender1, libxrandr2"

# stage_binaries TREE ARCH FOLDER: the plug-ins, the Standalone and the renderer of a tree,
# stripped (the code that runs is the same), into the per-user layout under FOLDER.
stage_binaries() {
    local artefacts strip=strip
    artefacts=$(artefacts "$1")
    [ "$2" = arm64 ] && strip=aarch64-linux-gnu-strip
    mkdir -p "$3/.lv2" "$3/.vst3" "$3/.vst" "$3/.clap" "$3/bin"
    cp -r "$artefacts/LV2/$lv2_bundle" "$3/.lv2/"
    cp -r "$artefacts/VST3/$vst3_bundle" "$3/.vst3/"
    mkdir -p "$3/.vst3/presets/Sorvan"
    cp -r "$artefacts/VST3 Presets" "$3/.vst3/presets/Sorvan/Wendrel QT2090"
    cp "$artefacts/VST/$vst2_built" "$3/.vst/$vst2_binary"
    cp "$artefacts/CLAP/$clap_module" "$3/.clap/"
    cp "$artefacts/Standalone/$standalone_built" "$3/bin/$standalone_program"
    cp "$1/tools/render/$renderer" "$3/bin/$renderer"
    find "$3" -type f \( -name '*.so' -o -name '*.clap' -o -path '*/bin/*' \) -exec "$strip" --strip-unneeded --remove-section=.comment {} +
    chmod 0644 "$3"/.lv2/*/*.so "$3"/.vst3/*/Contents/*/*.so "$3"/.vst/*.so "$3"/.clap/*.clap
}

# The oldest glibc the binaries of a folder run on: the highest GLIBC_ version they ask for.
glibc_needed() {
    find "$1" -type f \( -name '*.so' -o -name '*.clap' -o -path '*/bin/*' \) -exec readelf -W -V {} + 2>/dev/null |
        grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -n 1
}

# debian_package ARCH: the .deb of an architecture's staged binaries.
debian_package() {
    local arch=$1 root=$work/deb-$1 binaries=$work/bin-$1

    mkdir -p "$root/DEBIAN" "$root/usr/lib/lv2" "$root/usr/lib/vst3" "$root/usr/lib/vst" "$root/usr/lib/clap" "$root/usr/bin" \
        "$root/usr/share/applications" "$root/usr/share/man/man1" "$root/usr/share/doc/wendrel-qt2090" \
        "$root/usr/share/wendrel-qt2090"
    cp -r "$binaries/.lv2/$lv2_bundle" "$root/usr/lib/lv2/"
    cp -r "$binaries/.vst3/$vst3_bundle" "$root/usr/lib/vst3/"
    mkdir -p "$root/usr/share/vst3"
    cp -r "$binaries/.vst3/presets" "$root/usr/share/vst3/"
    cp "$binaries/.vst/$vst2_binary" "$root/usr/lib/vst/"
    cp "$binaries/.clap/$clap_module" "$root/usr/lib/clap/"
    cp "$binaries/bin/$standalone_program" "$binaries/bin/$renderer" "$root/usr/bin/"

    cp packaging/wendrel-qt2090.desktop "$root/usr/share/applications/"
    for size in 16 32 48 64 128 256; do
        mkdir -p "$root/usr/share/icons/hicolor/${size}x$size/apps"
        cp "$work/icon-$size.png" "$root/usr/share/icons/hicolor/${size}x$size/apps/wendrel-qt2090.png"
    done
    gzip -9n <"$work/$renderer.1" >"$root/usr/share/man/man1/$renderer.1.gz"
    gzip -9n <packaging/wendrel-qt2090.1 >"$root/usr/share/man/man1/wendrel-qt2090.1.gz"

    cp packaging/copyright "$manual" "$root/usr/share/doc/wendrel-qt2090/"
    sed "s/@VERSION@/$version/g" packaging/changelog | gzip -9n >"$root/usr/share/doc/wendrel-qt2090/changelog.gz"
    cp -r resources/presets "$root/usr/share/wendrel-qt2090/presets"
    find "$root/usr" -type d -exec chmod 0755 {} +
    find "$root/usr/share" -type f -exec chmod 0644 {} +

    # The dependencies: what the binaries link, found by dpkg-shlibdeps for the package's
    # architecture, and what JUCE opens at run time.
    mkdir -p "$work/shlibs-$arch/debian"
    printf 'Source: wendrel-qt2090\n\nPackage: wendrel-qt2090\nArchitecture: any\n' >"$work/shlibs-$arch/debian/control"
    local elves linked
    mapfile -t elves < <(find "$root/usr" -type f \( -name '*.so' -o -name '*.clap' -o -path '*/usr/bin/*' \))
    linked=$(cd "$work/shlibs-$arch" && DEB_HOST_ARCH=$arch dpkg-shlibdeps -O --ignore-missing-info "${elves[@]}" 2>/dev/null |
        sed -n 's/^shlibs:Depends=//p')

    sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$(du -sk "$root/usr" | cut -f1)/" \
        -e "s/@DEPENDS@/$linked, $opened_at_run_time/" packaging/control >"$root/DEBIAN/control"
    (cd "$root" && find usr -type f -exec md5sum {} + | sort -k2) >"$root/DEBIAN/md5sums"

    dpkg-deb --root-owner-group -Zxz --build "$root" "$out/wendrel-qt2090_${version}_$arch.deb" >/dev/null
    echo "$out/wendrel-qt2090_${version}_$arch.deb: Depends: $linked, $opened_at_run_time"
}

# tarball ARCH MACHINE: the tarball of an architecture's staged binaries, for unpacking into
# the per-user folders.
tarball() {
    local arch=$1 name=wendrel-qt2090-$version-linux-$2
    local folder=$work/$name
    cp -r "$work/bin-$arch" "$folder"
    cp -r resources/presets "$folder/presets"
    cp "$manual" "$folder/"
    cp packaging/copyright "$folder/COPYRIGHT"
    sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$2/" -e "s/@GLIBC@/$(glibc_needed "$folder")/" packaging/INSTALL >"$folder/INSTALL"
    tar -C "$work" --owner=0 --group=0 --numeric-owner --sort=name -cJf "$out/$name.tar.xz" "$name"
    echo "$out/$name.tar.xz: needs glibc $(glibc_needed "$folder")"
}

# windows_packages: the Windows installer and the zip of the same files, from the Windows tree's
# binaries (stripped) and the x86-64 tree's manual and VST3 preset files (the same on every system).
windows_packages() {
    local stage=$work/windows name=WendrelQT2090-$version-win64 artefacts
    artefacts=$(artefacts "$windows_tree")
    mkdir -p "$stage/program" "$stage/vst3" "$stage/vst2" "$stage/vst3-presets"
    cp -r "$artefacts/VST3/$vst3_bundle" "$stage/vst3/"
    cp "$artefacts/VST/$product.dll" "$stage/vst2/"
    cp "$artefacts/Standalone/$product.exe" "$windows_tree/tools/render/$renderer.exe" "$manual" "$stage/program/"
    cp -r resources/presets "$stage/program/Presets"
    cp -r "$(artefacts "$x86_tree")/VST3 Presets/." "$stage/vst3-presets/"
    find "$stage" -type f \( -name '*.exe' -o -name '*.dll' -o -path '*/x86_64-win/*' \) \
        -exec x86_64-w64-mingw32-strip --strip-unneeded --remove-section=.comment {} +

    # The zip: the same files, in folders named for where they go.
    mkdir -p "$work/zip/$name"
    cp -r "$stage/vst3" "$work/zip/$name/VST3"
    cp -r "$stage/vst2" "$work/zip/$name/VST2"
    cp -r "$stage/program" "$work/zip/$name/Wendrel QT2090"
    cp -r "$stage/vst3-presets" "$work/zip/$name/VST3 Presets"
    sed "s/@VERSION@/$version/g" packaging/windows/INSTALL.txt | sed 's/$/\r/' >"$work/zip/$name/INSTALL.txt"
    sed 's/$/\r/' packaging/copyright >"$work/zip/$name/COPYRIGHT.txt"
    find "$work/zip" -exec touch -d "@${SOURCE_DATE_EPOCH:-0}" {} +
    (cd "$work/zip" && find "$name" -print | LC_ALL=C sort | zip -X -q -9 "$out/$name.zip" -@)

    convert "$work/icon.png" -define icon:auto-resize=256,128,64,48,32,16 "$stage/icon.ico"
    sed 's/$/\r/' packaging/copyright >"$stage/COPYRIGHT.txt"
    cp packaging/windows/installer.nsi "$stage/"
    tools/package/nsis-file-lists.py "$stage"
    makensis -V2 -WX -DVERSION="$version" -DOUTFILE="$out/$name-setup.exe" "$stage/installer.nsi" >/dev/null
    echo "$out/$name-setup.exe, $out/$name.zip"
}

# The icon: the pedal's face, from its 2x picture, on a square of its own height, in each size.
convert "$pictures/background@2x.png" -background none -gravity center -extent 908x908 "$work/icon.png"
for size in 16 32 48 64 128 256; do
    convert "$work/icon.png" -resize "${size}x$size" "$work/icon-$size.png"
done

# The renderer's manual page, from its own --help.
help2man --no-info --version-string="$version" --name="run the Wendrel QT2090 flanger over audio files" \
    --no-discard-stderr "$x86_tree/tools/render/$renderer" >"$work/$renderer.1"

rm -f "$out"/wendrel-qt2090[_-]"$version"[_-]* "$out/WendrelQT2090-$version-win64"*
stage_binaries "$x86_tree" amd64 "$work/bin-amd64"
stage_binaries "$arm_tree" arm64 "$work/bin-arm64"
debian_package amd64
debian_package arm64
tarball amd64 x86_64
tarball arm64 aarch64
windows_packages
(cd "$out" && sha256sum wendrel-qt2090[_-]"$version"[_-]* "WendrelQT2090-$version-win64"* >SHA256SUMS)
echo "Packages in $out (SHA256SUMS beside them)."
