# Shared by the set-up, test and build scripts: what the build needs and how it is installed,
# the build trees (named once, in CMakePresets.json) and where their products lie. Source it.

build_packages=(
    cmake g++ make pkg-config git patch python3
    juce-modules-source fst-dev lv2-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev libx11-dev libxext-dev libxrandr-dev
    libxinerama-dev libxcursor-dev libcurl4-openssl-dev
    fonts-dejavu-core fonts-dejavu-extra ccache weasyprint
)

# What packaging needs besides the build (scripts/package.sh).
package_packages=(
    dpkg-dev binutils-aarch64-linux-gnu imagemagick help2man xz-utils
)

# What the Windows cross build and its checks need (scripts/build-windows.sh).
windows_packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev googletest dpkg-dev wine wine64 nsis zip unzip
    file xvfb xauth xdotool imagemagick
)

test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev
    lilv-utils liblilv-dev
    clang-14 libclang-rt-14-dev clang-format
    xvfb xauth xdotool imagemagick sudo
    jalv jackd2 openbox x11-utils ardour qtractor
    lintian desktop-file-utils
)

# install_packages NAME...: installs the packages that are not installed yet.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# as_root COMMAND...: runs the command as root, through sudo for a normal user.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# build_tree PRESET: the build folder that the configure preset PRESET of CMakePresets.json names,
# relative to the checkout.
build_tree() {
    python3 - "$1" <<'PY'
import json, sys
presets = {p["name"]: p for p in json.load(open("CMakePresets.json"))["configurePresets"]}
folder = presets[sys.argv[1]]["binaryDir"]
print(folder.replace("${sourceDir}/", ""))
PY
}

# configure PRESET [CMAKE ARGUMENTS...]: configures the preset's tree (or the one -B names).
configure() {
    cmake --preset "$@" >/dev/null
}

# The products' file names, written once: each format in a tree's artefacts (JUCE's names) and
# where hosts find it, the programs as installed, the manual.
product=WendrelQT2090
vst3_bundle=$product.vst3         # its module: Contents/ARCH-linux/$vst3_module
vst3_module=$product.so
lv2_bundle=$product.lv2           # its module: $lv2_module
lv2_module=lib$product.so
vst2_built=lib$product.so         # as built; installed as $vst2_binary
vst2_binary=$product.so
clap_module=$product.clap
standalone_built=$product         # as built; installed as $standalone_program
standalone_program=wendrel-qt2090
renderer=wendrel-render
manual_file="$product Manual.pdf"

# The renderer settings a cross build's renderer is compared with the native one's in (each type,
# mono and stereo, tempo sync with a song position, odd block sizes), over the built-in demo.
renderer_comparisons=(
    "--type 1"
    "--type 2 --depth 0.7 --feedback 0.8"
    "--type 3 --stereo 1 --rate 0.6"
    "--type 1 --stereo 1 --sync 1 --tempo 133 --start 3.5"
    "--type 2 --sync 1 --rateSync 0.6 --delay 0.4 --mix 0.9 --level 0.8"
    "--type 3 --feedback 1 --depth 1 --block 100"
)

# same_bits_as_native CROSS NATIVE NATIVE_TREE RUN CROSS_TREE SUFFIX WORK: a cross build's
# correctly rounded functions (wendrel-math-digest) and renderer (over the demo, in each of
# renderer_comparisons) must give the native tree's bits. RUN runs a cross-built program (qemu,
# wine), SUFFIX ends its programs' names (.exe, or nothing); CROSS and NATIVE name the two in the
# messages; WORK is a scratch folder.
same_bits_as_native() {
    local cross=$1 native=$2 native_tree=$3 run=$4 cross_tree=$5 suffix=$6 work=$7 settings
    local native_render=$native_tree/tools/render/$renderer cross_render=$cross_tree/tools/render/$renderer$suffix
    "$native_tree/tools/math/wendrel-math-digest" >"$work/native.digest"
    "$run" "$cross_tree/tools/math/wendrel-math-digest$suffix" | tr -d '\r' >"$work/cross.digest"
    if ! cmp -s "$work/native.digest" "$work/cross.digest"; then
        echo "The $cross build's correctly rounded functions differ from the $native one's:" >&2
        diff "$work/native.digest" "$work/cross.digest" >&2 || true
        return 1
    fi
    echo "$cross exp, log, logf, sinh, cosh, tan and powf: the same bits as on $native"

    # The same input, settings and song through both renderers: the same output, bit for bit.
    "$native_render" --demo "$work/demo" >/dev/null
    for settings in "${renderer_comparisons[@]}"; do
        # shellcheck disable=SC2086 # the settings are words
        "$native_render" $settings --tail 0.5 "$work/demo/input.wav" "$work/native.wav" >/dev/null
        # shellcheck disable=SC2086
        "$run" "$cross_render" $settings --tail 0.5 "$work/demo/input.wav" "$work/cross.wav" >/dev/null
        if ! cmp -s "$work/native.wav" "$work/cross.wav"; then
            echo "The $cross renderer's output differs from the $native one's for $settings:" \
                "$(tools/check/wav-difference.py "$work/native.wav" "$work/cross.wav")" >&2
            return 1
        fi
        echo "$cross renderer, $settings: the same bits as on $native"
    done
}

# artefacts FOLDER: where the plug-in's formats and the Standalone lie in a build folder.
artefacts() {
    echo "$1/plugin/${product}_artefacts/Release"
}

# build_jobs: how many compile jobs at once (the machine's processors).
build_jobs() {
    nproc 2>/dev/null || echo 2
}

# use_ccache: compiles through ccache, its cache in ~/.ccache, shared by every clone of the
# project (paths below the clone are hashed relative to it). A build with an empty cache is
# an ordinary build.
use_ccache() {
    command -v ccache >/dev/null || return 0
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    # JUCE's core header names __DATE__ and its Time class __TIME__ (for a compilation date that
    # nothing here reads): without this, ccache gives up its direct mode for every file that
    # includes JUCE and misses across clones.
    export CCACHE_SLOPPINESS=time_macros
    ccache --max-size=5G >/dev/null
}
