#!/usr/bin/env bash
# Builds, for 64-bit Windows with MinGW-w64, the libraries that JUCE's image and FLAC code needs
# and that Debian builds for Linux only: libpng, libjpeg (libjpeg-turbo) and FLAC, static, from
# Debian's own source packages (apt-get source, checked against the archive's signed indexes),
# into FOLDER/prefix. zlib is Debian's MinGW package. A library already built is kept.
#
#   scripts/windows-libraries.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

top=$(realpath -m "${1:?usage: $0 FOLDER}")
prefix=$top/prefix
toolchain=$PWD/cmake/x86_64-w64-mingw32.cmake
mkdir -p "$top/sources" "$top/lists/partial"

# Debian's source indexes, in a list of our own: the system's apt sources stay as they are.
sources_list=$top/sources.list
# The machine's own Debian mirror (the first of its deb822 or one-line sources), else Debian's.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '$1 == "URIs:" && $2 ~ /debian/ && $2 !~ /security/ { print $2; exit }' || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; ++i) if ($i ~ /^(https?|ftp|file):/ && $i ~ /debian/) { print $i; exit } }' /etc/apt/sources.list 2>/dev/null || true)
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror:-http://deb.debian.org/debian} $suite main" >"$sources_list"
apt_source=(apt-get -qq -o Dir::Etc::SourceList="$sources_list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$top/lists" -o APT::Sandbox::User=root)

# library PACKAGE NAME CMAKE_OPTIONS...: the source package's upstream source, built and installed.
library() {
    local package=$1 name=$2
    shift 2
    [ -f "$top/$name.built" ] && return 0
    [ -f "$top/lists/updated" ] || { "${apt_source[@]}" update && touch "$top/lists/updated"; }
    (cd "$top/sources" && "${apt_source[@]}" source --download-only "$package")
    rm -rf "${top:?}/sources/$name" "${top:?}/build-$name"
    mkdir -p "$top/sources/$name"
    tar -xf "$(ls "$top/sources/${package}_"*.orig.tar.*)" -C "$top/sources/$name" --strip-components=1
    local log=$top/build-$name.log
    if ! {
        cmake -S "$top/sources/$name" -B "$top/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
            cmake --build "$top/build-$name" -j "$(build_jobs)" &&
            cmake --install "$top/build-$name"
    } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "Building $name for Windows failed (the whole log: $log)" >&2
        exit 1
    fi
    touch "$top/$name.built"
    echo "$name for Windows: built from Debian's $package source"
}

library libpng1.6 libpng -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -Dld-version-script=OFF -DSKIP_INSTALL_FILES=ON
library libjpeg-turbo libjpeg -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# JUCE's JPEG reader includes libjpeg's internal header too (Debian's package installs it), and
# includes libjpeg inside a namespace of its own, in which it needs libjpeg's "boolean" even when
# Windows' headers have declared theirs (the same type) outside it.
cp "$top/sources/libjpeg/jpegint.h" "$prefix/include/"
sed -i 's|^#ifndef __RPCNDR_H__ .*|#if 1 /* declared in the including scope, whatever Windows declared */|' "$prefix/include/jconfig.h"
library flac flac -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
    -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
