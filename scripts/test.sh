#!/usr/bin/env bash
# Installs what the build and the tests need, then runs the test stages in order:
#   format      the project's C++ follows .clang-format;
#   sanitizers  the DSP blocks, the correctly rounded functions and the circuits under
#               AddressSanitizer and UndefinedBehaviorSanitizer (they index buffers by computed
#               positions and shift words by computed counts), the processor's audio and message
#               threads at once under ThreadSanitizer;
#   fuzz        the host-state and preset-file readers under libFuzzer (clang), for a bounded time
#               each, starting from the saved corpus in tests/fuzz/corpus;
#   tests       everything built with the tests (Release) and run with CTest;
#   arm64       scripts/build-arm64.sh: cross-built for 64-bit ARM, the tests under qemu;
#   windows     scripts/build-windows.sh: cross-built for 64-bit Windows, the tests and the Windows
#               host check under Wine, the renderer's bits compared with the tests tree's;
#   packages    scripts/package.sh packages the three trees, tests/scripts/package-check.sh checks
#               them (the Windows installer under Wine).
# With no argument, every stage (CI runs this); with names, those stages only, in the order
# given: scripts/test.sh tests arm64. A later stage uses the trees the earlier ones built.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

stages=(format sanitizers fuzz tests arm64 windows packages)

stage_format() {
    scripts/check-format.sh
}

# The picture generator is a build tool: built once, plainly, in the tests tree; the thread
# sanitizer and fuzzing trees draw with it (their presets name it).
build_artwork_tool() {
    configure tests
    cmake --build "$(build_tree tests)" -j "$(build_jobs)" --target wendrel-artwork
}

stage_sanitizers() {
    configure asan
    cmake --build "$(build_tree asan)" -j "$(build_jobs)" --target wendrel_dsp_tests wendrel_math_tests wendrel_model_tests
    "$(build_tree asan)"/tests/wendrel_dsp_tests --gtest_brief=1
    "$(build_tree asan)"/tests/wendrel_math_tests --gtest_brief=1
    "$(build_tree asan)"/tests/wendrel_model_tests --gtest_brief=1

    build_artwork_tool
    configure tsan
    cmake --build "$(build_tree tsan)" -j "$(build_jobs)" --target wendrel_concurrency_tests
    TSAN_OPTIONS="halt_on_error=1" "$(build_tree tsan)"/tests/wendrel_concurrency_tests --gtest_brief=1
}

stage_fuzz() {
    build_artwork_tool
    configure fuzz
    local fuzz reader corpus
    fuzz=$(build_tree fuzz)
    cmake --build "$fuzz" -j "$(build_jobs)" --target wendrel_state_fuzzer wendrel_preset_fuzzer
    for reader in state preset; do
        corpus=$fuzz/corpus-$reader
        mkdir -p "$corpus"
        cp tests/fuzz/corpus/$reader/* "$corpus/"
        "$fuzz"/tests/fuzz/wendrel_${reader}_fuzzer -max_total_time="${FUZZ_SECONDS:-30}" -seed="${FUZZ_SEED:-2090}" -artifact_prefix="$fuzz/" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
    done
}

stage_tests() {
    configure tests
    cmake --build "$(build_tree tests)" -j "$(build_jobs)"
    ctest --test-dir "$(build_tree tests)" --output-on-failure -j "$(build_jobs)"
}

# The same on 64-bit ARM: cross-built, its tests run under qemu, its renderer's bits compared.
stage_arm64() {
    scripts/build-arm64.sh
}

# The same for Windows: its build tools, renderer to compare with, VST3 preset files and manual
# come from the tests tree.
stage_windows() {
    scripts/build-windows.sh --native "$(build_tree tests)"
}

# The packages, from the trees of the tests, arm64 and windows stages, and what they hold.
stage_packages() {
    scripts/package.sh --trees "$(build_tree tests)" "$(build_tree arm64)" "$(build_tree windows)" --out "$(build_tree tests)/dist"
    tests/scripts/package-check.sh "$(build_tree tests)/dist" "$(build_tree windows)"
}

chosen=("$@")
((${#chosen[@]})) || chosen=("${stages[@]}")
for stage in "${chosen[@]}"; do
    [[ " ${stages[*]} " == *" $stage "* ]] || { echo "scripts/test.sh: no stage '$stage' (stages: ${stages[*]})" >&2; exit 2; }
done

install_packages "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}"
use_ccache

for stage in "${chosen[@]}"; do
    echo "== test stage: $stage"
    "stage_$stage"
done
