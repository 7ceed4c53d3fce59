# Shared by the set-up and test scripts: installs what the build needs with apt-get.
# Source it; it defines install_packages.

build_packages=(
    cmake g++ make pkg-config git
    juce-modules-source fst-dev lv2-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev libx11-dev libxext-dev libxrandr-dev
    libxinerama-dev libxcursor-dev libcurl4-openssl-dev
    fonts-dejavu-core fonts-dejavu-extra ccache weasyprint
)

test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    lilv-utils liblilv-dev
    clang-14 libclang-rt-14-dev clang-format
    xvfb xauth xdotool imagemagick sudo
    jalv jackd2 openbox x11-utils
)

# install_packages NAME...: installs the packages that are not installed yet.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() {
    nproc 2>/dev/null || echo 2
}

# use_ccache: compiles through ccache, its cache in ~/.ccache, shared by every clone of the
# project (paths below the clone are hashed relative to it). A build with an empty cache is
# an ordinary build.
use_ccache() {
    command -v ccache >/dev/null || return 0
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    ccache --max-size=5G >/dev/null
}
